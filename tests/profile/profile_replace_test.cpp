// Replacing the profile file: what stands at SPROFILE.DAT decides where the new profile goes and
// whether it can go there at all, and two runs at once never mix their profiles.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "flow/program_state.h"
#include "profile/profile_file.h"
#include "profile/profile_litter.h"
#include "profile/profile_writer.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using std::filesystem::is_symlink;
using testing::temporary_profiles_in;

ObserverProfile profile_of(const std::string& id) {
  ProgramState state;
  set_start_up_values(state);
  state.profile.observer_id = id;
  state.profile.observer_name = "Observer " + id;
  return state.profile;
}

const std::string OLD_PROFILE = "OLD\r\nOld Name\r\n\r\n\r\n\r\n\r\n//END\r\nDAY\r\n";

std::string profile_text(const std::string& id) {
  return id + "\r\nObserver " + id + "\r\n\r\n\r\n\r\n\r\n//END\r\n" +
         "DAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n";
}

void write_whole_profile(const ObserverProfile& profile) {
  ReplaceFile file = create_profile_file();
  write_profile_head(file, profile);
  write_profile_fields(file, profile);
}

class ReplaceProfile : public testing::InTempDir {};

// What cannot be replaced by a file fails at the create step, before any question, with the
// name the observer knows.
TEST_F(ReplaceProfile, FailsAtTheCreateStepWhenTheFileCannotBeReplaced) {
  const struct {
    const char* what;
    void (*make)();
    const char* message;
  } cases[] = {
      {"a folder", [] { std::filesystem::create_directory(PROFILE_FILE_NAME); },
       "cannot create SPROFILE.DAT: Is a directory"},
      {"a link to a folder",
       [] {
         std::filesystem::create_directory("elsewhere");
         std::filesystem::create_directory_symlink("elsewhere", PROFILE_FILE_NAME);
       },
       "cannot create SPROFILE.DAT: Is a directory"},
      {"a link to a device",
       [] { std::filesystem::create_symlink("/dev/null", PROFILE_FILE_NAME); },
       "cannot create SPROFILE.DAT: it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    try {
      create_profile_file();
      ADD_FAILURE() << "the create step succeeded";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_TRUE(temporary_profiles_in(".").empty());
    std::filesystem::remove(PROFILE_FILE_NAME);
    std::filesystem::remove("elsewhere");
  }
}

// Observers keep one profile for several folders through a link: the link stays, the file it
// points to is replaced, and no temporary file is left beside either.
TEST_F(ReplaceProfile, ALinkStaysALinkToTheNewProfile) {
  std::filesystem::create_directory("shared");
  for (const bool target_exists : {true, false}) {
    SCOPED_TRACE(target_exists ? "the linked file exists" : "the link points nowhere yet");
    if (target_exists) write_file("shared/profile.txt", OLD_PROFILE);
    std::filesystem::create_symlink("shared/profile.txt", PROFILE_FILE_NAME);
    write_whole_profile(profile_of("NEW"));
    ASSERT_TRUE(is_symlink(PROFILE_FILE_NAME));
    EXPECT_EQ(std::filesystem::read_symlink(PROFILE_FILE_NAME), "shared/profile.txt");
    EXPECT_EQ(read_file("shared/profile.txt"), profile_text("NEW"));
    EXPECT_TRUE(temporary_profiles_in(".").empty());
    EXPECT_TRUE(temporary_profiles_in("shared").empty());
    std::filesystem::remove(PROFILE_FILE_NAME);
    std::filesystem::remove("shared/profile.txt");
  }
}

TEST_F(ReplaceProfile, TheNewFileKeepsTheOldPermissionBits) {
  for (const mode_t mode : {0600, 0640, 0444}) {
    SCOPED_TRACE(mode);
    write_file(PROFILE_FILE_NAME, OLD_PROFILE);
    ASSERT_EQ(chmod(PROFILE_FILE_NAME.c_str(), mode), 0);
    write_whole_profile(profile_of("NEW"));
    struct stat info {};
    ASSERT_EQ(stat(PROFILE_FILE_NAME.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(read_file(PROFILE_FILE_NAME), profile_text("NEW"));
    std::filesystem::remove(PROFILE_FILE_NAME);
  }
}

// Two runs in one folder, both in the questionnaire: each writes a temporary file of its own,
// and the profile in place is always one whole profile.
TEST_F(ReplaceProfile, TwoRunsAtOnceNeverMixTheirProfiles) {
  write_file(PROFILE_FILE_NAME, OLD_PROFILE);
  ReplaceFile first = create_profile_file();
  write_profile_head(first, profile_of("ONE"));
  ReplaceFile second = create_profile_file();
  write_profile_head(second, profile_of("TWO"));
  EXPECT_EQ(temporary_profiles_in(".").size(), 2u);

  write_profile_fields(first, profile_of("ONE"));
  EXPECT_EQ(read_file(PROFILE_FILE_NAME), profile_text("ONE"));
  write_profile_fields(second, profile_of("TWO"));
  EXPECT_EQ(read_file(PROFILE_FILE_NAME), profile_text("TWO"));
  EXPECT_TRUE(temporary_profiles_in(".").empty());
}

using ReplaceProfileOnFullDisk = testing::OnSmallDisk;

// A failure while the new profile is written names SPROFILE.DAT, the only file the observer
// knows, and leaves no temporary file.
TEST_F(ReplaceProfileOnFullDisk, TheMessageNamesTheProfile) {
  std::filesystem::current_path(DISK);
  write_file(PROFILE_FILE_NAME, OLD_PROFILE);
  fill_disk("filler");
  ReplaceFile file = create_profile_file();
  try {
    write_profile_head(file, profile_of("NEW"));
    ADD_FAILURE() << "the write did not fail";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot write SPROFILE.DAT: No space left on device");
  }
  discard_profile_file(file);
  EXPECT_EQ(read_file(PROFILE_FILE_NAME), OLD_PROFILE);
  EXPECT_TRUE(temporary_profiles_in(".").empty());
}

}  // namespace
}  // namespace spotentry
