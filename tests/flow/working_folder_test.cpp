#include "flow/working_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "support/temp_dir.h"

namespace spotentry {
namespace {

using Arguments = std::vector<std::string>;

TEST(FolderOption, ReadsEveryFormAndLeavesOtherArgumentsAlone) {
  const struct {
    Arguments arguments;
    std::optional<std::string> folder;
    std::size_t last_used;
  } cases[] = {
      {{"-C", "obs"}, "obs", 1},
      {{"-Cobs"}, "obs", 0},
      {{"--directory", "/srv/obs"}, "/srv/obs", 1},
      {{"--directory=obs/2026"}, "obs/2026", 0},
      {{"--directory="}, "", 0},
      {{"--dir", "obs"}, std::nullopt, 0},
      {{"--directory-x"}, std::nullopt, 0},
      {{"-c", "obs"}, std::nullopt, 0},
      {{"check", "-C", "obs"}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    std::size_t i = 0;
    EXPECT_EQ(take_folder_option(c.arguments, i), c.folder) << c.arguments[0];
    EXPECT_EQ(i, c.last_used) << c.arguments[0];
  }
  for (const Arguments& missing : {Arguments{"-C"}, Arguments{"--directory"}}) {
    std::size_t i = 0;
    EXPECT_THROW(take_folder_option(missing, i), std::invalid_argument) << missing[0];
  }
}

class LeadingFolders : public testing::InTempDir {};

TEST_F(LeadingFolders, EntersEachInTurnAndHandsOnTheRest) {
  std::filesystem::create_directories("a/b");
  Arguments arguments{"-C", "a", "--directory=b", "check", "-C", "x"};
  EXPECT_EQ(enter_leading_folders(arguments), std::nullopt);
  EXPECT_EQ(arguments, (Arguments{"check", "-C", "x"}));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir() / "a/b"));
}

TEST_F(LeadingFolders, AFolderThatCannotBeUsedIsAUsageFailureAndStaysPut) {
  write_file("plain", "");
  for (Arguments arguments :
       {Arguments{"-C", "missing"}, Arguments{"-C", "plain", "--help"}, Arguments{"-C"}}) {
    EXPECT_EQ(enter_leading_folders(arguments), 2) << arguments.size();
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir()));
  }
}

}  // namespace
}  // namespace spotentry
