#include "flow/working_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace spotentry {
namespace {

class WorkingFolders : public testing::InTempDir {};

// A relative folder is taken from the one before it, as make takes its -C.
TEST_F(WorkingFolders, EntersEachInTurn) {
  std::filesystem::create_directories("a/b");
  EXPECT_TRUE(enter_folders({"a", "b"}));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir() / "a/b"));
}

TEST_F(WorkingFolders, AFolderThatCannotBeUsedStaysPut) {
  write_file("plain", "");
  for (const std::string folder : {"missing", "plain", ""}) {
    EXPECT_FALSE(enter_folders({folder})) << folder;
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir())) << folder;
  }
}

}  // namespace
}  // namespace spotentry
