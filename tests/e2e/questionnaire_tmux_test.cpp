// The questionnaire through a real terminal: the program started in a folder without a profile
// asks for one, writes it, and goes on to the month question.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

const std::string PROFILE = "SPROFILE.DAT";

class QuestionnaireInTmux : public InTempDir {
 protected:
  // Each answer waits for its prompt, so that it goes to the question the test means.
  static void answer(TmuxSession& session, const std::string& prompt, const std::string& text) {
    ASSERT_TRUE(session.wait_for_text(prompt)) << "no prompt \"" << prompt << "\"\n"
                                               << session.capture();
    session.send_answer(text, "Enter");
  }

  // Answers everything up to the standard-order question.
  void answer_identity(TmuxSession& session) {
    ASSERT_NO_FATAL_FAILURE(answer(session, "Your name = ", "Jane Observer"));
    ASSERT_NO_FATAL_FAILURE(answer(session, "Your QUELM observer I.D. = ", "jd"));
    ASSERT_NO_FATAL_FAILURE(answer(session, "Address (line 1 of 3) = ", "1 Sun Street"));
    ASSERT_NO_FATAL_FAILURE(answer(session, "Address (line 2 of 3) = ", ""));
    ASSERT_NO_FATAL_FAILURE(answer(session, "Address (line 3 of 3) = ", "Utopia"));
    ASSERT_NO_FATAL_FAILURE(answer(session, "e-mail address = ", "jane@example.org"));
    ASSERT_TRUE(session.wait_for_text("you wish included in your reports:")) << session.capture();
    // The information lines have no prompt: the cursor at a row's start shows the field waits.
    ASSERT_TRUE(session.answer_at(12, 1, "Refractor 80 mm"));
    ASSERT_TRUE(session.answer_at(13, 1, ""));
  }
};

// Up and Esc are keys, never answers: Up goes back to the name, Esc leaves the run with no
// profile, status 0 and a line that says so, the terminal as it was.
TEST_F(QuestionnaireInTmux, UpGoesBackAndEscLeavesWithoutAProfile) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(TmuxOptions().in_folder(dir()));
  ASSERT_NO_FATAL_FAILURE(answer(session, "Your name = ", "Jane"));
  ASSERT_TRUE(session.answer_at(4, 28, "", "Up"));
  ASSERT_TRUE(session.answer_at(2, 13, "", "Escape"));
  EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
  EXPECT_TRUE(session.wait_for_text("spotentry: no profile written")) << session.capture();
  EXPECT_EQ(session.stty_after(), session.stty_before());
  EXPECT_FALSE(std::filesystem::exists(dir() / PROFILE));
  EXPECT_TRUE(std::filesystem::is_empty(dir()));
}

TEST_F(QuestionnaireInTmux, WritesTheProfileAndGoesOnToTheMonth) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(TmuxOptions().in_folder(dir()));
  ASSERT_NO_FATAL_FAILURE(answer_identity(session));
  ASSERT_NO_FATAL_FAILURE(
      answer(session, "Do you want to enter fields in the standard order? Y", "n"));
  ASSERT_NO_FATAL_FAILURE(answer(session, "Field #  2 = ", "see"));
  ASSERT_NO_FATAL_FAILURE(answer(session, "Numeric substitution? Y", ""));
  ASSERT_NO_FATAL_FAILURE(answer(session, "Field #  3 = ", "day"));
  ASSERT_TRUE(session.wait_for_text("Invalid field!")) << session.capture();
  ASSERT_NO_FATAL_FAILURE(answer(session, "Field #  3 = ", "ut"));
  ASSERT_NO_FATAL_FAILURE(answer(session, "Field #  4 = ", ""));

  ASSERT_TRUE(session.wait_for_text("Month and year = ")) << session.capture();
  EXPECT_EQ(read_file(dir() / PROFILE),
            "JD  \r\nJane Observer\r\n1 Sun Street\r\n\r\nUtopia\r\njane@example.org\r\n"
            "Refractor 80 mm\r\n//END\r\nDAY\r\nSEE\r\nUT\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir() / (PROFILE + ".new")));
  const std::string screen = session.capture();
  EXPECT_NE(screen.find("Field #  1 = Day"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Field #  2 = see"), std::string::npos) << screen;

  // End the run the ordinary way: a month, then an empty report file name.
  ASSERT_NO_FATAL_FAILURE(answer(session, "Month and year = ", "jan 1996"));
  ASSERT_TRUE(session.wait_for_text("Output file = JD9601.RAW")) << session.capture();
  session.send_answer(" ", "Enter");
  EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
  EXPECT_EQ(session.stty_after(), session.stty_before());
}

TEST_F(QuestionnaireInTmux, AClosedTerminalLeavesTheOldProfileInPlace) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  const std::string unreadable = "AB\r\nonly\r\nfive\r\nlines\r\nhere\r\n";
  write_file(dir() / PROFILE, unreadable);
  TmuxSession session(TmuxOptions().in_folder(dir()));
  ASSERT_NO_FATAL_FAILURE(answer_identity(session));
  ASSERT_TRUE(session.wait_for_text("order? Y")) << session.capture();
  // The head of the new profile is written by now; the program then loses its terminal.
  ASSERT_TRUE(session.signal_program(SIGHUP));
  ASSERT_TRUE(session.wait_for_exit().has_value());
  EXPECT_EQ(read_file(dir() / PROFILE), unreadable);
}

}  // namespace
}  // namespace spotentry::testing
