// The run from profile to the end, headless: each branch of the report-name prompt and both
// recoveries.
#include "flow/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/append_file.h"
#include "common/files.h"
#include "console/key_source.h"
#include "flow/program_state.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

const std::string PROFILE = testing::standard_profile(
    "ABCD\r\nJane Observer\r\nStreet 1\r\nTown\r\nCountry\r\njane@example.org\r\n");
const std::string REPORT = "ABCD9601.RAW";
const std::string BANNER = "********* TELVOR ";
const std::string OLD_DAYS = "   1   G      0930     0     0     0 \r\n";

class Run : public testing::InTempDir {
 protected:
  int run(const std::string& script) {
    console_ = std::make_unique<testing::TestConsole>(script);
    return run_program(console_->console, state_);
  }
  // Every row of the screen that shows the text, counted.
  int rows_showing(const std::string& text) const {
    int rows = 0;
    for (int row = 1; row <= Screen::ROWS; ++row) {
      if (console_->screen.row_text(row).find(text) != std::string::npos) ++rows;
    }
    return rows;
  }

  ProgramState state_;
  std::unique_ptr<testing::TestConsole> console_;
};

TEST_F(Run, NewReportGetsTheProposedNameAndAHeader) {
  write_file("SPROFILE.DAT", PROFILE);
  EXPECT_EQ(run("jan 1996<Enter><Enter><Esc>"), 0);
  EXPECT_EQ(state_.report_file_name, REPORT);
  EXPECT_EQ(state_.append_answer, AppendAnswer::NEW_FILE);
  EXPECT_EQ(read_file(REPORT).rfind(BANNER, 0), 0u);
  EXPECT_FALSE(state_.report_file.is_open());
}

TEST_F(Run, EmptyNameEndsTheRunWithoutAFile) {
  write_file("SPROFILE.DAT", PROFILE);
  EXPECT_EQ(run("jan 1996<Enter> <Enter>"), 0);
  EXPECT_EQ(state_.report_file_name, "");
  EXPECT_FALSE(std::filesystem::exists(REPORT));
}

struct AppendCase {
  const char* name;
  const char* answer_keys;
  bool header;  // a further header block before the new days
};

class AppendAnswer : public Run, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendAnswer, ExistingFileIsExtendedWithOrWithoutAHeader) {
  write_file("SPROFILE.DAT", PROFILE);
  write_file(REPORT, OLD_DAYS);
  EXPECT_EQ(run(std::string("jan 1996<Enter><Enter>") + GetParam().answer_keys + "<Esc>"), 0);
  const std::string report = read_file(REPORT);
  EXPECT_EQ(report.substr(0, OLD_DAYS.size()), OLD_DAYS);
  if (GetParam().header) {
    EXPECT_EQ(report.substr(OLD_DAYS.size(), BANNER.size()), BANNER);
  } else {
    EXPECT_EQ(report, OLD_DAYS);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendAnswer,
                         ::testing::Values(AppendCase{"DefaultY", "<Enter>", false},
                                           AppendCase{"TypedY", "y<Enter>", false},
                                           AppendCase{"Empty", "<Del><Enter>", false},
                                           AppendCase{"Other", "x<Enter>", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Run, AnswerNAsksForTheNameAgainAsLastEdited) {
  write_file("SPROFILE.DAT", PROFILE);
  write_file(REPORT, OLD_DAYS);
  write_file("ABCD9601.OLD", OLD_DAYS);
  // The name is edited to ABCD9601.OLD (which exists too), declined again, then changed.
  EXPECT_EQ(run("jan 1996<Enter><End><BS><BS><BS>OLD<Enter>n<Enter><Enter>n<Enter>"
                "new.raw<Enter><Esc>"),
            0);
  EXPECT_EQ(read_file(REPORT), OLD_DAYS);  // the existence test never changes a file
  EXPECT_EQ(read_file("ABCD9601.OLD"), OLD_DAYS);
  EXPECT_EQ(read_file("new.raw").rfind(BANNER, 0), 0u);
  EXPECT_EQ(state_.report_file_name, "new.raw");
}

// Esc at "Append?" ends the run as Esc at the month does, leaving the report as it was; Up
// goes back to the question before, the report's name as last edited.
TEST_F(Run, EscAtAppendEndsTheRunAndUpGoesBackToTheName) {
  write_file("SPROFILE.DAT", PROFILE);
  write_file(REPORT, OLD_DAYS);
  EXPECT_EQ(run("jan 1996<Enter><Enter><Esc>"), 0);
  EXPECT_EQ(end_of_run_line(state_), "nothing written");
  EXPECT_EQ(read_file(REPORT), OLD_DAYS);
  EXPECT_FALSE(state_.report_file.is_open());

  state_ = ProgramState{};
  EXPECT_EQ(run("jan 1996<Enter><Enter><Up><End><BS><BS><BS>new<Enter><Esc>"), 0);
  EXPECT_EQ(state_.report_file_name, "ABCD9601.new");
  EXPECT_EQ(read_file(REPORT), OLD_DAYS);
  EXPECT_EQ(read_file("ABCD9601.new").rfind(BANNER, 0), 0u);
}

TEST_F(Run, NamePromptAfterNShowsTheLastEditedNameBelowAnEmptyLine) {
  write_file("SPROFILE.DAT", PROFILE);
  write_file("mine.raw", OLD_DAYS);
  // The report name is typed anew and declined; the keys run out at the renewed prompt, so the
  // screen still shows it.
  EXPECT_THROW(run("jan 1996<Enter>mine.raw<Enter>n<Enter>"), KeyScriptExhausted);
  EXPECT_EQ(rows_showing("File mine.raw already exists.  Append? n"), 1);
  const Screen& screen = console_->screen;
  int question = 0;
  for (int row = 1; row <= Screen::ROWS; ++row) {
    if (screen.row_text(row).rfind("File mine.raw", 0) == 0) question = row;
  }
  ASSERT_GT(question, 0);
  EXPECT_EQ(screen.row_text(question + 1), std::string(80, ' '));
  EXPECT_EQ(screen.row_text(question + 2, 1, 22), "Output file = mine.raw");
}

TEST_F(Run, ReportThatCannotBeOpenedEndsTheRunWithTheReason) {
  write_file("SPROFILE.DAT", PROFILE);
  std::filesystem::create_directory(REPORT);
  try {
    run("jan 1996<Enter><Enter><Esc>");
    FAIL() << "the run went on";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "cannot open for appending ABCD9601.RAW: Is a directory");
  }
}

// Esc at the month or at the report's name ends the run normally, with nothing written.
TEST_F(Run, EscAtTheMonthOrTheNameEndsTheRunWithNothingWritten) {
  write_file("SPROFILE.DAT", PROFILE);
  for (const char* keys : {"jan<Esc>", "jan 1996<Enter><Esc>", "jan 1996<Enter>x<Esc>"}) {
    state_ = ProgramState{};
    EXPECT_EQ(run(keys), 0) << keys;
    EXPECT_EQ(end_of_run_line(state_), "nothing written") << keys;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator{}),
              1)
        << keys;  // nothing but the profile
  }
}

// Up at the report's name goes back to the month, whose answer then names the report.
TEST_F(Run, UpAtTheNameGoesBackToTheMonth) {
  write_file("SPROFILE.DAT", PROFILE);
  EXPECT_EQ(run("jan 1996<Enter><Up>feb 1996<Enter><Enter><Esc>"), 0);
  EXPECT_EQ(state_.report_file_name, "ABCD9602.RAW");
  EXPECT_EQ(state_.month_year_text, "FEBRUARY 1996");
  EXPECT_TRUE(std::filesystem::exists("ABCD9602.RAW"));
  EXPECT_FALSE(std::filesystem::exists(REPORT));
}

// Esc in the questionnaire: no profile, and the run says so.
TEST_F(Run, EscInTheQuestionnaireEndsTheRunWithoutAProfile) {
  EXPECT_EQ(run("Jane<Enter><Esc>"), 0);
  EXPECT_EQ(end_of_run_line(state_), "no profile written");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator{}),
            0);
}

TEST_F(Run, MissingOrShortProfileLeadsToTheQuestionnaire) {
  for (const std::string& profile : {std::string(), std::string("AB\r\nName\r\n1\r\n2\r\n3\r\n")}) {
    std::filesystem::remove("SPROFILE.DAT");
    if (!profile.empty()) write_file("SPROFILE.DAT", profile);
    state_ = ProgramState{};
    // Name, identifier, three address lines, e-mail, no information, the standard order.
    EXPECT_EQ(run("Jane<Enter>ab<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                  "jan 1996<Enter> <Enter>"),
              0);
    EXPECT_EQ(state_.profile.observer_name, "Jane");
    EXPECT_EQ(state_.profile.observer_id, "AB  ");
    EXPECT_EQ(state_.profile.field_order.NFIELDS, 10);
    EXPECT_EQ(read_file("SPROFILE.DAT").rfind("AB  \r\nJane\r\n", 0), 0u);
  }
}

TEST_F(Run, IdentifierIsPaddedAfterTheNameIsProposed) {
  write_file("SPROFILE.DAT", "AB\r\nName\r\n\r\n\r\n\r\n\r\n//END\r\nDAY\r\n");
  EXPECT_EQ(run("jan 1996<Enter><Enter><Esc>"), 0);
  EXPECT_EQ(state_.report_file_name, "AB9601.RAW");
  EXPECT_EQ(state_.profile.observer_id, "AB  ");
  EXPECT_NE(read_file("AB9601.RAW").find("Solar data from: AB  \r\n"), std::string::npos);
}

// An identifier that is not letters and digits, from an old or copied profile, proposes no name
// (so Enter cannot put a report outside the folder); the observer is told why and may type one.
// A blank or empty one would name a report "9601.RAW" whose days name no observer.
TEST_F(Run, IdentifierThatIsNotLettersAndDigitsProposesNoName) {
  // In a folder of its own, so that "../X" would land in the test's folder and be seen.
  std::filesystem::create_directory("work");
  std::filesystem::current_path("work");
  for (const char* id : {"../X", "X/Y", "A B", "AB*?", "-rf", ".", "AB.C", "    ", " ", ""}) {
    SCOPED_TRACE(id);
    write_file("SPROFILE.DAT",
               testing::standard_profile(std::string(id) + "\r\nJane\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(run("jan 1996<Enter><Enter>"), 0);
    EXPECT_EQ(state_.report_file_name, "");
    EXPECT_EQ(rows_showing(std::string(NO_PROPOSED_NAME)), 1);
    EXPECT_EQ(rows_showing("Output file =  "), 1);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
      files += entry.is_regular_file() && entry.path().filename() != "SPROFILE.DAT";
    }
    EXPECT_EQ(files, 0);
  }
  // A name the observer types stays theirs.
  EXPECT_EQ(run("jan 1996<Enter>MINE.RAW<Enter><Esc>"), 0);
  EXPECT_EQ(state_.report_file_name, "MINE.RAW");
  EXPECT_EQ(read_file("MINE.RAW").rfind(BANNER, 0), 0u);
}

// A report another run has open (it holds the lock from its opening on, before it writes the
// header of a new report) is refused before "Append?" is asked; the name is asked again, and
// Esc stops.
TEST_F(Run, AReportOpenInAnotherRunIsRefusedAndAnotherNameAsked) {
  write_file("SPROFILE.DAT", PROFILE);
  const AppendFile other_run = AppendFile::open(REPORT);
  const std::string refused = REPORT + std::string(OPEN_IN_ANOTHER_RUN);
  EXPECT_EQ(run("jan 1996<Enter><Enter><Esc>"), 0);
  EXPECT_EQ(rows_showing(refused), 1);
  EXPECT_EQ(rows_showing("Append?"), 0);
  EXPECT_EQ(rows_showing("Output file = "), 2);
  EXPECT_EQ(state_.report_file_name, "");

  EXPECT_EQ(run("jan 1996<Enter><Enter>OTHER.RAW<Enter><Esc>"), 0);
  EXPECT_EQ(state_.report_file_name, "OTHER.RAW");
  EXPECT_EQ(read_file("OTHER.RAW").rfind(BANNER, 0), 0u);
  EXPECT_EQ(read_file(REPORT), "");  // the other run's file is left to it
}

TEST_F(Run, KeysRunningOutLeaveTheRunAtTheWaitingField) {
  write_file("SPROFILE.DAT", PROFILE);
  EXPECT_THROW(run("jan 1996<Enter><Enter>1<Enter>"), KeyScriptExhausted);
}

}  // namespace
}  // namespace spotentry
