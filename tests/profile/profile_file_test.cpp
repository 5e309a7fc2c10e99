/*
 * Writes byte strings as a real profile file, runs read_profile on it and checks what arrives in
 * ProgramState and on the test screen. The layout under test is six identity lines, then
 * information lines up to an //END marker, then one field keyword per line. Tests that expect
 * success go through the fixture's read(); the short-file cases open the file themselves because
 * they expect a FileError. State and screen live as long as the fixture, so a test that reads
 * several profiles carries state, cursor and bell count from one read to the next.
 */
#include "profile/profile_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::codes_of;
using testing::InTempDir;
using testing::TestConsole;

// The lines go by position: identifier, name, three address lines, e-mail. Tests append
// information lines or the marker directly, so this must stay six lines long and end with a line
// end.
const std::string IDENTITY =
    "AB\r\nJane Observer\r\n1 Sun Street\r\nStarville\r\nUtopia\r\njane@example.org\r\n";

// Stopping at NINFO lets one comparison check the number of lines as well as their text.
std::vector<std::string> info_of(const ObserverProfile& profile) {
  return {profile.info_lines.begin(), profile.info_lines.begin() + profile.NINFO};
}

class ReadProfile : public InTempDir {
 protected:
  // The start-up values put ten fields, codes 1 to 10, in the field order. Several tests rely on
  // them to show which slots a read left alone.
  void SetUp() override {
    InTempDir::SetUp();
    set_start_up_values(state);
  }

  // Writes the bytes as the profile file and reads it; the file must be closed afterwards.
  void read(const std::string& bytes) {
    write_file(PROFILE_FILE_NAME, bytes);
    TextFile file = TextFile::open_for_reading(PROFILE_FILE_NAME);
    read_profile(test.console, state, file);
    EXPECT_FALSE(file.is_open());
  }

  unsigned long bells() const { return test.screen.bell_count(); }

  TestConsole test{""};
  ProgramState state;
};

TEST_F(ReadProfile, LoadsIdentityInformationAndFieldOrder) {
  read(IDENTITY + "Telescope 80 mm refractor\r\nProjection\r\n//END\r\nDAY\r\nSEE\r\nUT\r\nG\r\n");
  const ObserverProfile& p = state.profile;
  EXPECT_EQ(p.observer_id, "AB");
  EXPECT_EQ(p.observer_name, "Jane Observer");
  EXPECT_EQ(p.address1, "1 Sun Street");
  EXPECT_EQ(p.address2, "Starville");
  EXPECT_EQ(p.address3, "Utopia");
  EXPECT_EQ(p.email, "jane@example.org");
  EXPECT_EQ(info_of(p), (std::vector<std::string>{"Telescope 80 mm refractor", "Projection"}));
  // The codes run DAY 1, SEE 2, UT 3, G 4, and the list ends at NFIELDS.
  EXPECT_EQ(codes_of(p.field_order), (std::vector<int>{1, 2, 3, 4}));
  // Slots beyond NFIELDS keep what they held before.
  EXPECT_EQ(p.field_order.slot(5), FieldCode::S);
  EXPECT_EQ(p.field_order.slot(11), FieldCode::OTHER);
  // A read that succeeds sets this to "Y"; the short-file test uses it as the sign that a failed
  // read never got that far.
  EXPECT_EQ(state.numeric_substitution, "Y");
  EXPECT_EQ(bells(), 0u);
}

TEST_F(ReadProfile, KeepsLinesUnchangedButTrimsAndCutsTheIdentifier) {
  // Trimming comes before cutting: "  ab12cd  " becomes "ab12cd" and then "ab12". Cutting to four
  // characters first would leave just "ab". Letter case is kept, and the name and information
  // lines keep their blanks.
  read("  ab12cd  \r\n  Name with blanks  \r\n\r\n\r\n\r\n\r\n  info  \r\n//END\r\n");
  EXPECT_EQ(state.profile.observer_id, "ab12");
  EXPECT_EQ(state.profile.observer_name, "  Name with blanks  ");
  EXPECT_EQ(state.profile.address1, "");
  EXPECT_EQ(info_of(state.profile), (std::vector<std::string>{"  info  "}));
}

TEST_F(ReadProfile, IdentifierOfBlanksBecomesEmpty) {
  read("    \r\nN\r\nA\r\nB\r\nC\r\nE\r\n//END\r\n");
  EXPECT_EQ(state.profile.observer_id, "");
}

TEST_F(ReadProfile, EndMarkerCountsInAnyCaseButNotWithBlanks) {
  // The first two lines differ from the marker by one blank, so they count as information; "//End"
  // then closes the block and DAY is read as a keyword.
  read(IDENTITY + " //END\r\n//END \r\n//End\r\nDAY\r\n");
  EXPECT_EQ(info_of(state.profile), (std::vector<std::string>{" //END", "//END "}));
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1}));
}

TEST_F(ReadProfile, AnInformationLineReadingTheMarkerEndsTheBlockEarly) {
  // After the early "//end" the remaining lines are keywords: "second" and "//END" are refused
  // with a message, and DAY still fills slot 1.
  read(IDENTITY + "first\r\n//end\r\nsecond\r\n//END\r\nDAY\r\n");
  EXPECT_EQ(info_of(state.profile), (std::vector<std::string>{"first"}));
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1}));
  EXPECT_EQ(bells(), 2u);  // "second" and the real marker are no keywords
  EXPECT_EQ(test.screen.row_text(1, 1, 30), "Invalid field in user profile!");
  EXPECT_EQ(test.screen.row_text(2, 1, 30), "Invalid field in user profile!");
}

TEST_F(ReadProfile, AcceptsEverySpellingInAnyLetterCase) {
  // W and R are two spellings of code 6, which is why 6 appears twice and eleven keywords fill the
  // eleven slots.
  read(IDENTITY + "//END\r\nday\r\nsee\r\nUt\r\ng\r\ns\r\nw\r\nr\r\nng\r\nSg\r\nnS\r\nss\r\n");
  EXPECT_EQ(codes_of(state.profile.field_order),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10}));
  // A second read starts again at slot 1, so two keywords leave two fields and nothing of the
  // eleven before.
  read(IDENTITY + "//END\r\nother\r\nDum\r\n");
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{11, 11}));
  EXPECT_EQ(bells(), 0u);
}

TEST_F(ReadProfile, ReportsUnknownKeywordsAndSkipsEmptyAndEscLines) {
  test.screen.write("Earlier output");  // the message goes where the cursor stands
  // Keywords are compared untrimmed, so "G " and " G" are refused along with REMARK, giving three
  // messages. The empty line and the lone Esc pass silently.
  read(IDENTITY + "//END\r\nDAY\r\n\r\n\x1b\r\nREMARK\r\nG \r\n G\r\nSEE\r\n");
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1, 2}));
  EXPECT_EQ(bells(), 3u);
  // "Earlier output" takes 14 columns and the message 30, hence 44. The message ends its row, so
  // the next one starts in column 1.
  EXPECT_EQ(test.screen.row_text(1, 1, 44), "Earlier outputInvalid field in user profile!");
  EXPECT_EQ(test.screen.row_text(2, 1, 30), "Invalid field in user profile!");
  EXPECT_EQ(test.screen.row_text(3, 1, 30), "Invalid field in user profile!");
  EXPECT_EQ(test.screen.cursor_row(), 4);
  EXPECT_EQ(test.screen.cursor_column(), 1);
}

TEST_F(ReadProfile, FileEndingRightAfterTheMarkerHasNoFields) {
  // No fields at all is a valid profile: the read succeeds with NFIELDS 0 instead of throwing.
  read(IDENTITY + "one\r\ntwo\r\n//END\r\n");
  EXPECT_EQ(state.profile.NINFO, 2);
  EXPECT_EQ(state.profile.field_order.NFIELDS, 0);
  EXPECT_EQ(state.numeric_substitution, "Y");
}

struct ShortFile {
  const char* what;
  std::string bytes;
};

class ReadShortProfile : public ReadProfile, public ::testing::WithParamInterface<ShortFile> {};

// Each fails, and the file is closed so the questionnaire can replace it.
TEST_P(ReadShortProfile, FailsAndClosesTheFile) {
  write_file(PROFILE_FILE_NAME, GetParam().bytes);
  TextFile file = TextFile::open_for_reading(PROFILE_FILE_NAME);
  // Without a marker the read throws before it touches the field order, so the ten start-up fields
  // are still there for the questionnaire.
  EXPECT_THROW(read_profile(test.console, state, file), FileError);
  EXPECT_FALSE(file.is_open());
  EXPECT_NE(state.numeric_substitution, "Y");
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// None of these has a marker the reader can see. In the last one the end-of-file mark, byte 0x1a,
// stands before //END and hides it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadShortProfile,
    ::testing::Values(ShortFile{"empty", ""}, ShortFile{"five lines", "A\r\nB\r\nC\r\nD\r\nE\r\n"},
                      ShortFile{"six lines, no marker", IDENTITY},
                      ShortFile{"information but no marker", IDENTITY + "info\r\nDAY\r\n"},
                      ShortFile{"end-of-file mark before the marker",
                                IDENTITY + "info\r\n\x1a//END\r\nDAY\r\n"}),
    [](const auto& info) {
      std::string name;
      // A test name cannot hold blanks or commas, so "six lines, no marker" becomes
      // "six_lines__no_marker".
      for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST_F(ReadProfile, KeepsNothingBeyondTenInformationLinesOrElevenFields) {
  std::string bytes = IDENTITY;
  for (int i = 1; i <= 13; ++i) bytes += "info " + std::to_string(i) + "\r\n";
  bytes += "//END\r\n";
  // Fifteen keywords meet eleven slots: three rounds of G, S, W and then G, S are kept, and the
  // last four are dropped without a message.
  for (int i = 0; i < 5; ++i) bytes += "G\r\nS\r\nW\r\n";
  // Staying within the byte bound makes sure that the line and field limits do the cutting here.
  ASSERT_LE(bytes.size(), PROFILE_MAX_BYTES);
  read(bytes);
  ASSERT_EQ(state.profile.NINFO, 10);
  EXPECT_EQ(state.profile.info_lines[9], "info 10");
  EXPECT_EQ(codes_of(state.profile.field_order),
            (std::vector<int>{4, 5, 6, 4, 5, 6, 4, 5, 6, 4, 5}));
  EXPECT_EQ(bells(), 0u);
}

TEST_F(ReadProfile, AcceptsLoneLineEndsAndATrailingEndOfFileMark) {
  for (const std::string end : {"\n", "\r"}) {
    std::string bytes;
    for (const char* line :
         {"AB", "Jane", "Street", "Town", "Land", "mail", "info", "//END", "DAY", "SEE"}) {
      bytes += line + end;
    }
    read(bytes);
    EXPECT_EQ(state.profile.observer_name, "Jane");
    EXPECT_EQ(info_of(state.profile), (std::vector<std::string>{"info"}));
    EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1, 2}));
  }

  read(IDENTITY + "//END\r\nDAY\r\nUT\r\n\x1a");
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1, 3}));
  // The mark may also stand right after the last keyword, or before rubbish an old editor left.
  read(IDENTITY + "//END\r\nDAY\r\nG\x1a\x1a garbage \r\n");
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1, 4}));
  EXPECT_EQ(bells(), 0u);
}

// An editor that saves the file as UTF-8 may put a byte-order mark before the first line; it
// is not the start of the identifier, which would otherwise name the report "\xef\xbb\xbfA".
// The same bytes elsewhere are kept as they stand.
TEST_F(ReadProfile, PassesOverAByteOrderMarkBeforeTheFirstLine) {
  read("\xef\xbb\xbf" + IDENTITY + "//END\r\nDAY\r\nSEE\r\n");
  EXPECT_EQ(state.profile.observer_id, "AB");
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1, 2}));

  // "A" and the three mark bytes make exactly four, so the cut of the identifier leaves them
  // whole. The name starts with J because a letter from A to F would be read as part of the hex
  // escape before it.
  read("A\xef\xbb\xbf\r\n\xef\xbb\xbfJane\r\nS\r\nT\r\nL\r\nm\r\n//END\r\nDAY\r\n");
  EXPECT_EQ(state.profile.observer_id, "A\xef\xbb\xbf");
  EXPECT_EQ(state.profile.observer_name, "\xef\xbb\xbfJane");
}

// Within the profile's size bound (profile_bounds_test.cpp has what lies beyond it).
TEST_F(ReadProfile, SurvivesAbsurdLinesAndSizes) {
  const std::string huge_line(20'000, 'x');
  // The two huge lines and the thousand short ones come to about 58,000 bytes, below the 64 KB
  // bound.
  std::string bytes = IDENTITY + huge_line + "\r\n";
  for (int i = 0; i < 1'000; ++i) bytes += "more information\r\n";
  bytes += "//END\r\n" + huge_line + "\r\nDAY\r\n";
  ASSERT_LE(bytes.size(), PROFILE_MAX_BYTES);
  read(bytes);
  ASSERT_EQ(state.profile.NINFO, 10);
  // The rest of an overlong line is dropped and does not turn into a further line: the next entry
  // is the next real line, and the huge keyword costs a single bell.
  EXPECT_EQ(state.profile.info_lines[0], std::string(PROFILE_MAX_LINE, 'x'));
  EXPECT_EQ(state.profile.info_lines[1], "more information");
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1}));
  EXPECT_EQ(bells(), 1u);  // the huge keyword line
}

}  // namespace
}  // namespace spotentry
