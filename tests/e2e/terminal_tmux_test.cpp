// End-to-end runs through a real terminal: tmux panes of a chosen size and TERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/field_editor.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/test_console.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

// The harness itself, on a shell in place of the program, so a fault in it is not mistaken for
// one of the program's.
TEST(TmuxHarness, TypesKeysReadsThePaneAndReportsTheStatus) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(TmuxOptions().with_term("screen").running("/bin/sh").with_args(
      {"-c",
       "printf 'Your name = '; read answer; printf 'Remark = '; read remark; "
       "echo \"got:$answer:$remark:$TERM\"; stty -echo; exit 3"}));
  ASSERT_TRUE(session.wait_for_text("Your name = ")) << session.capture();
  session.send_text("Jane 'Doe'");
  session.send_keys({"Enter"});
  // An answer and its key in one call; a ';' at the end is text too, not tmux's separator.
  ASSERT_TRUE(session.wait_for_text("Remark = ")) << session.capture();
  session.send_answer("clear; windy;", "Enter");
  ASSERT_TRUE(session.wait_for_text("got:Jane 'Doe':clear; windy;:screen")) << session.capture();
  EXPECT_EQ(session.wait_for_exit(), 3);
  EXPECT_FALSE(session.stty_before().empty());
  // The shell left echo off, and the harness must see that.
  EXPECT_NE(session.stty_after(), session.stty_before());
}

TEST(TmuxHarness, ResizesThePaneAndSignalsTheProgram) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(TmuxOptions().running("/bin/sh").with_args({"-c", "stty size; read line"}));
  ASSERT_TRUE(session.wait_for_text("25 80")) << session.capture();
  EXPECT_EQ(session.format("#{pane_width}x#{pane_height}"), "80x25");
  session.resize(80, 24);
  EXPECT_EQ(session.format("#{pane_width}x#{pane_height}"), "80x24");
  ASSERT_TRUE(session.signal_program(SIGTERM));
  EXPECT_EQ(session.wait_for_exit(), 128 + SIGTERM);
}

// A profile, so that a run goes straight to the month question.
const std::string PROFILE =
    standard_profile("JD\r\nJane Observer\r\n1 Sun Street\r\n\r\nUtopia\r\njane@example.org\r\n");

class TerminalInTmux : public InTempDir, public ::testing::WithParamInterface<const char*> {
 protected:
  TmuxOptions options() const {
    return TmuxOptions().with_term(GetParam()).in_folder(dir()).with_env("LANG", "C.UTF-8");
  }

  // The terminal after the program: settings, cursor and the shell's own screen as before.
  static void expect_terminal_restored(TmuxSession& session) {
    EXPECT_EQ(session.stty_after(), session.stty_before());
    EXPECT_TRUE(session.cursor_visible());
    EXPECT_EQ(session.format("#{alternate_on}"), "0");
  }
};

TEST_P(TerminalInTmux, ShowsTheFirstPromptAndEndsNormallyLeavingTheTerminalAsItWas) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  write_file(dir() / "SPROFILE.DAT", PROFILE);
  TmuxSession session(options());
  ASSERT_TRUE(session.wait_for_text("Month and year = ")) << session.capture();
  session.send_text("1 1996");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Output file = JD9601.RAW")) << session.capture();
  // The first key replaces the proposed name; a blank leaves no name, which ends the run.
  session.send_text(" ");
  session.send_keys({"Enter"});
  ASSERT_EQ(session.wait_for_exit(), 0) << session.capture();
  expect_terminal_restored(session);
}

// The trimmed text of the pane's row that begins with `start`.
std::string row_starting_with(TmuxSession& session, const std::string& start) {
  std::istringstream rows(session.capture());
  for (std::string row; std::getline(rows, row);) {
    if (row.rfind(start, 0) == 0) return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  return "";
}

// The questionnaire's first field typed through the real key sequences must end up exactly as
// the same keys give it headless: every sequence arrives as one whole key.
TEST_P(TerminalInTmux, KeysReachTheFieldEditorAsWholeKeys) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  // The same keys as a key script. F12, Alt+x and the euro sign are keys no field knows; the
  // e acute is the PC byte 130, which no field takes either.
  TestConsole headless(
      "Jane Doe<C-Left>X<Home><C-Right>Y<End><Left><Left><BS><Home><Del><#0,1><#0,1><#0,1>"
      "<#130><Ins>Z<Right><Right>Q<Enter>");
  headless.screen.write("Your name = ");
  const std::string expected = "Your name = " + edit_field(headless.console, 50).text;

  TmuxSession session(options());
  ASSERT_TRUE(session.wait_for_text("Your name = ")) << session.capture();
  session.send_text("Jane Doe");
  session.send_keys({"C-Left"});
  session.send_text("X");
  session.send_keys({"Home", "C-Right"});
  session.send_text("Y");
  session.send_keys({"End", "Left", "Left", "BSpace", "Home", "DC", "F12", "M-x"});
  session.send_text("\xe2\x82\xac\xc3\xa9");
  session.send_keys({"IC"});
  session.send_text("Z");
  session.send_keys({"Right", "Right"});
  session.send_text("Q");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Your QUELM observer I.D. = ")) << session.capture();
  EXPECT_EQ(row_starting_with(session, "Your name = "),
            expected.substr(0, expected.find_last_not_of(' ') + 1))
      << session.capture();
  EXPECT_EQ(session.capture().find("[24~"), std::string::npos);
}

// The terminal's modes as `stty -a` lists them for the pane, one word each.
std::set<std::string> tty_modes(TmuxSession& session) {
  const std::string command = "stty -a -F " + session.format("#{pane_tty}");
  std::set<std::string> words;
  if (std::FILE* out = popen(command.c_str(), "r")) {
    char word[256];
    while (std::fscanf(out, "%255s", word) == 1) words.insert(word);
    pclose(out);
  }
  return words;
}

// However the program is ended by a signal, the terminal is given back first and the program
// ends the way that signal ends it. The sessions run side by side.
TEST_P(TerminalInTmux, ASignalRestoresTheTerminalBeforeTheProgramEnds) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  // A sample of every signal whose default action ends the process, real-time ones included.
  const int signals[] = {SIGTERM, SIGHUP,    SIGINT,    SIGQUIT, SIGUSR1,  SIGUSR2,      SIGALRM,
                         SIGXCPU, SIGPWR,    SIGVTALRM, SIGSYS,  SIGTRAP,  SIGSEGV,      SIGABRT,
                         SIGPROF, SIGSTKFLT, SIGIO,     SIGPIPE, SIGRTMIN, SIGRTMIN + 7, SIGRTMAX};
  const std::string shell_line = "the shell's own screen";
  std::vector<std::unique_ptr<TmuxSession>> sessions;
  for (int signal_number : signals) {
    // The shell shows a line, notes its process number and becomes the program.
    const std::string pid_file = (dir() / ("pid-" + std::to_string(signal_number))).string();
    sessions.push_back(std::make_unique<TmuxSession>(options().running("/bin/sh").with_args(
        {"-c", "echo \"" + shell_line + "\"; echo $$ > " + pid_file + "; exec \"$0\"",
         SPOTENTRY_BINARY})));
  }
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    SCOPED_TRACE(strsignal(signals[i]));
    TmuxSession& session = *sessions[i];
    ASSERT_TRUE(session.wait_for_text("Your name = ")) << session.capture();
    const pid_t pid = std::stoi(read_file(dir() / ("pid-" + std::to_string(signals[i]))));
    ASSERT_EQ(kill(pid, signals[i]), 0);
  }
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    SCOPED_TRACE(strsignal(signals[i]));
    TmuxSession& session = *sessions[i];
    EXPECT_EQ(session.wait_for_exit(), 128 + signals[i]) << session.capture();
    expect_terminal_restored(session);
    const std::set<std::string> modes = tty_modes(session);
    for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost", "ixon"}) {
      EXPECT_EQ(modes.count(mode), 1u) << mode;
    }
    const std::string screen = session.capture();
    EXPECT_EQ(screen.rfind(shell_line, 0), 0u) << screen;
    EXPECT_EQ(screen.find("Your name = "), std::string::npos) << screen;
  }
}

TEST_P(TerminalInTmux, ASmallWindowShowsANoticeAndDropsKeysUntilItIsBigEnough) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(options().with_size(80, 24));
  ASSERT_TRUE(session.wait_for_text("Please make the window at least 80 columns by 25 rows"))
      << session.capture();
  session.send_text("dropped");
  ASSERT_TRUE(session.wait_for_text("Please make the window")) << session.capture();
  session.resize(80, 25);
  ASSERT_TRUE(session.wait_for_text("Your name = ")) << session.capture();
  EXPECT_TRUE(session.wait_for_text_gone("Please make the window")) << session.capture();
  EXPECT_EQ(session.capture().find("dropped"), std::string::npos) << session.capture();
  session.send_text("Kept");
  EXPECT_TRUE(session.wait_for_text("Your name = Kept")) << session.capture();
  // Shrinking it again brings the notice back.
  session.resize(70, 25);
  EXPECT_TRUE(session.wait_for_text("It has 70 columns and 25 rows now.")) << session.capture();
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalInTmux, ::testing::Values("xterm-256color", "screen"),
                         terminal_case_name);

class TerminalStartUp : public InTempDir {};

TEST_F(TerminalStartUp, UnknownTermGivesOneSentenceAndLeavesTheTerminalAlone) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(TmuxOptions().with_term("no-such-terminal").in_folder(dir()));
  EXPECT_NE(session.wait_for_exit(), 0);
  EXPECT_TRUE(session.wait_for_text("no-such-terminal")) << session.capture();
  EXPECT_EQ(session.stty_after(), session.stty_before());
  EXPECT_EQ(session.format("#{alternate_on}"), "0");
}

// An empty TERM names no terminal any more than a missing one does.
TEST_F(TerminalStartUp, AnEmptyOrMissingTermIsReportedAsNotSet) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  const TmuxOptions cases[] = {
      TmuxOptions().in_folder(dir()).with_env("TERM", ""),
      TmuxOptions()
          .in_folder(dir())
          .running("/usr/bin/env")
          .with_args({"-u", "TERM", SPOTENTRY_BINARY}),
  };
  for (const TmuxOptions& options : cases) {
    TmuxSession session(options);
    EXPECT_EQ(session.wait_for_exit(), 1) << session.capture();
    EXPECT_TRUE(session.wait_for_text("spotentry: the TERM variable is not set, so the type"))
        << session.capture();
    EXPECT_EQ(session.stty_after(), session.stty_before());
  }
}

// Without a terminal (standard input from /dev/null) the program says so in one sentence on
// standard error, sends nothing to standard output and fails.
TEST_F(TerminalStartUp, StandardInputNotATerminalGivesOneSentence) {
  const std::string folder = dir().string();
  const std::string out = folder + "/out";
  const std::string err = folder + "/err";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    int null = open("/dev/null", O_RDONLY);
    int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(null, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    setenv("TERM", "xterm-256color", 1);
    execl(SPOTENTRY_BINARY, SPOTENTRY_BINARY, static_cast<char*>(nullptr));
    _exit(121);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  const std::string message = read_file(err);
  EXPECT_EQ(read_file(out), "");
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;  // one line
  EXPECT_NE(message.find("terminal"), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(folder + "/SPROFILE.DAT"));
}

}  // namespace
}  // namespace spotentry::testing
