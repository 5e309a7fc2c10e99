/*
 * Fills a profile in memory, writes it and compares the resulting file byte for byte. The calls go
 * in a fixed order: create_profile_file opens a temporary file, write_profile_head puts the
 * identity, information lines and marker there, and write_profile_fields adds the keywords, closes
 * the file and puts it in place of SPROFILE.DAT. Until that last call the old profile stays
 * readable, and discard_profile_file is the way out that keeps it. One test passes the written
 * file to read_profile and shows what does not survive the round trip.
 */
#include "profile/profile_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/program_state.h"
#include "profile/profile_file.h"
#include "profile/profile_litter.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::InTempDir;
using testing::temporary_profiles_in;
using testing::TestConsole;
using Names = std::vector<std::string>;

class WriteProfile : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    set_start_up_values(state);
    ObserverProfile& p = state.profile;
    // The identifier is padded to four characters, the form in which the questionnaire stores it.
    // The writer keeps the blanks.
    p.observer_id = "AB  ";
    p.observer_name = "Jane Observer";
    p.address1 = "1 Sun Street";
    p.address2 = "";
    p.address3 = "Utopia";
    p.email = "jane@example.org";
    // Three lines are filled but NINFO is 2, so the third would show up in the file if the writer
    // went by content instead of the count.
    p.info_lines = {"Refractor 80 mm", "Projection", "never written"};
    p.NINFO = 2;
  }

  ProgramState state;
};

// The empty second address line still takes a line of its own. The reader goes by position, so
// leaving it out would shift the lines after it.
const std::string HEAD =
    "AB  \r\nJane Observer\r\n1 Sun Street\r\n\r\nUtopia\r\njane@example.org\r\n"
    "Refractor 80 mm\r\nProjection\r\n//END\r\n";

TEST_F(WriteProfile, WritesExactlyTheLinesOfTheProfile) {
  FieldOrder& order = state.profile.field_order;
  // Slot 1 keeps the DAY from the start-up values. Of the seven slots, 3 and 4 give no line, which
  // leaves five keywords; the repeated SEE is written twice.
  order.NFIELDS = 7;
  order.slot(2) = FieldCode::W;
  order.slot(3) = FieldCode::OTHER;            // the placeholder column gives no line
  order.slot(4) = static_cast<FieldCode>(12);  // nor does a code no field has
  order.slot(5) = FieldCode::SEE;
  order.slot(6) = FieldCode::SEE;
  order.slot(7) = FieldCode::SS;
  order.slot(8) = FieldCode::NG;  // beyond NFIELDS: not written

  ReplaceFile file = create_profile_file();
  write_profile_head(file, state.profile);
  write_profile_fields(file, state.profile);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(read_file(PROFILE_FILE_NAME), HEAD + "DAY\r\nW\r\nSEE\r\nSEE\r\nSS\r\n");
  EXPECT_EQ(temporary_profiles_in("."), Names{});
}

TEST_F(WriteProfile, WritesTheStandardOrderAndNoFieldsAtAll) {
  ReplaceFile file = create_profile_file();
  write_profile_head(file, state.profile);
  write_profile_fields(file, state.profile);
  EXPECT_EQ(read_file(PROFILE_FILE_NAME),
            HEAD + "DAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n");

  state.profile.field_order.NFIELDS = 0;
  state.profile.NINFO = 0;
  // The variable can take a new file because write_profile_fields has already closed the first one
  // and put it in place.
  file = create_profile_file();
  write_profile_head(file, state.profile);
  write_profile_fields(file, state.profile);
  // The marker is written even with no information lines and no fields, and it has to be:
  // read_profile fails on a file without one.
  EXPECT_EQ(read_file(PROFILE_FILE_NAME),
            "AB  \r\nJane Observer\r\n1 Sun Street\r\n\r\nUtopia\r\njane@example.org\r\n//END\r\n");
}

TEST_F(WriteProfile, ReadsBackWhatItWrote) {
  FieldOrder& order = state.profile.field_order;
  order.NFIELDS = 6;
  order.slot(2) = FieldCode::UT;
  order.slot(3) = FieldCode::OTHER;
  order.slot(4) = FieldCode::G;
  order.slot(5) = FieldCode::NS;
  order.slot(6) = FieldCode::W;
  // The file has no place for this answer. Reading the profile back sets "Y", so the "N" is lost,
  // as the check near the end shows.
  state.numeric_substitution = "N";
  ReplaceFile file = create_profile_file();
  write_profile_head(file, state.profile);
  write_profile_fields(file, state.profile);

  ProgramState back;
  // The second state starts from the start-up values, so a match with the first can come from
  // nowhere but the file.
  set_start_up_values(back);
  TestConsole test("");
  TextFile written = TextFile::open_for_reading(PROFILE_FILE_NAME);
  read_profile(test.console, back, written);
  const ObserverProfile& p = back.profile;
  EXPECT_EQ(p.observer_id, "AB");  // the trailing blanks go
  EXPECT_EQ(p.observer_name, state.profile.observer_name);
  EXPECT_EQ(p.address1, state.profile.address1);
  EXPECT_EQ(p.address2, state.profile.address2);
  EXPECT_EQ(p.address3, state.profile.address3);
  EXPECT_EQ(p.email, state.profile.email);
  ASSERT_EQ(p.NINFO, 2);
  EXPECT_EQ(p.info_lines[0], "Refractor 80 mm");
  EXPECT_EQ(p.info_lines[1], "Projection");
  // The OTHER slot is gone and the slots after it move up.
  ASSERT_EQ(p.field_order.NFIELDS, 5);
  // Slots count from 1 and this array from 0, hence the i - 1 below.
  const FieldCode expected[] = {FieldCode::DAY, FieldCode::UT, FieldCode::G, FieldCode::NS,
                                FieldCode::W};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.field_order.slot(i), expected[i - 1]) << i;
  EXPECT_EQ(back.numeric_substitution, "Y");
  EXPECT_EQ(test.screen.bell_count(), 0u);
}

TEST_F(WriteProfile, LeavesTheOldProfileUntilTheFieldsAreWritten) {
  const std::string old_profile = "OLD\r\nOld Name\r\n\r\n\r\n\r\n\r\n//END\r\nDAY\r\n";
  write_file(PROFILE_FILE_NAME, old_profile);

  ReplaceFile file = create_profile_file();
  EXPECT_EQ(read_file(PROFILE_FILE_NAME), old_profile);
  write_profile_head(file, state.profile);
  EXPECT_EQ(read_file(PROFILE_FILE_NAME), old_profile);
  const Names temporary = temporary_profiles_in(".");
  ASSERT_EQ(temporary.size(), 1u);
  // The head can be read back while the file is still open, so write_profile_head leaves none of
  // it waiting in a buffer.
  EXPECT_EQ(read_file(temporary[0]), HEAD);

  // This call is the switch: before it a reader sees the whole old profile, after it the whole new
  // one.
  write_profile_fields(file, state.profile);
  EXPECT_EQ(read_file(PROFILE_FILE_NAME).substr(0, HEAD.size()), HEAD);
  EXPECT_EQ(temporary_profiles_in("."), Names{});
}

TEST_F(WriteProfile, DiscardingRemovesOnlyTheTemporaryFile) {
  const std::string old_profile = "OLD\r\n\r\n\r\n\r\n\r\n\r\n//END\r\n";
  write_file(PROFILE_FILE_NAME, old_profile);
  ReplaceFile file = create_profile_file();
  write_profile_head(file, state.profile);
  // Discarding after the head tests the harder case, a temporary file that already has content.
  discard_profile_file(file);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(temporary_profiles_in("."), Names{});
  EXPECT_EQ(read_file(PROFILE_FILE_NAME), old_profile);
}

// A directory in the way cannot be replaced by a file, not even by root: the create step says
// so and leaves it as it was.
TEST_F(WriteProfile, FailsWhenTheFileCannotBeReplaced) {
  std::filesystem::create_directory(PROFILE_FILE_NAME);
  // The file inside lets the test see that the directory kept its contents and was not emptied or
  // made anew.
  write_file(std::filesystem::path(PROFILE_FILE_NAME) / "inside", "x");
  try {
    // The failure has to come from this call. A later one would let the observer answer the
    // questions for nothing.
    create_profile_file();
    ADD_FAILURE() << "replacing a directory succeeded";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(PROFILE_FILE_NAME), std::string::npos) << error.what();
  }
  EXPECT_EQ(read_file(std::filesystem::path(PROFILE_FILE_NAME) / "inside"), "x");
  EXPECT_EQ(temporary_profiles_in("."), Names{});
}

}  // namespace
}  // namespace spotentry
