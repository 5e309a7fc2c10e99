// Runs the real program in a detached tmux session of its own, so end-to-end tests can type
// keys, read the pane as text and check that the terminal is left as it was found.
//
//   SPOTENTRY_SKIP_WITHOUT_TMUX();
//   TmuxSession session(TmuxOptions().with_term("screen").in_folder(dir()));
//   ASSERT_TRUE(session.wait_for_text("Your name = ")) << session.capture();
//   session.send_text("Jane Doe");
//   session.send_keys({"Enter"});
//   auto status = session.wait_for_exit();
//   EXPECT_EQ(session.stty_after(), session.stty_before());
//
// Each session has its own tmux server (a socket named after the test process), so tests can
// run in parallel; the server is killed when the session object goes.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace spotentry::testing {

#define SPOTENTRY_SKIP_WITHOUT_TMUX()                                            \
  do {                                                                           \
    if (!::spotentry::testing::TmuxSession::available())                         \
      GTEST_SKIP() << "tmux is not installed, so this terminal test cannot run"; \
  } while (false)

// The text in a form a test name can hold, each character but a letter or digit made '_':
// "xterm-256color" gives "xterm_256color".
inline std::string case_name(std::string text) {
  for (char& c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return text;
}

// Names the cases of a test run under several TERM values after the terminal type.
inline std::string terminal_case_name(const ::testing::TestParamInfo<const char*>& info) {
  return case_name(info.param);
}

struct TmuxOptions {
  std::string term = "xterm-256color";
  std::filesystem::path folder;   // working folder of the program; empty = current folder
  std::vector<std::string> args;  // arguments after the program's path
  std::vector<std::pair<std::string, std::string>> env;  // extra environment variables
  int columns = 80;
  int rows = 25;
#ifdef SPOTENTRY_BINARY
  std::string program = SPOTENTRY_BINARY;
#else
  std::string program;
#endif

  // Chainable setters (designated initialisers that skip members draw warnings).
  TmuxOptions& with_term(std::string value) {
    term = std::move(value);
    return *this;
  }
  TmuxOptions& in_folder(std::filesystem::path value) {
    folder = std::move(value);
    return *this;
  }
  TmuxOptions& with_args(std::vector<std::string> value) {
    args = std::move(value);
    return *this;
  }
  TmuxOptions& with_env(std::string name, std::string value) {
    env.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  TmuxOptions& with_size(int width, int height) {
    columns = width;
    rows = height;
    return *this;
  }
  TmuxOptions& running(std::string path) {
    program = std::move(path);
    return *this;
  }
};

class TmuxSession {
 public:
  using Clock = std::chrono::steady_clock;
  // Polling starts fast, since the program mostly answers within milliseconds, and slows down
  // to this interval (see wait_until).
  static constexpr std::chrono::milliseconds POLL_INTERVAL{50};
  static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{10000};
  // For a test that waits at every key it types: the program's own state, polled more often.
  static constexpr std::chrono::milliseconds QUICK_POLL_INTERVAL{5};

  // Whether a tmux program can be started at all.
  static bool available() {
    static const bool found = run({"tmux", "-V"}).first == 0;
    return found;
  }

  explicit TmuxSession(TmuxOptions options) : options_(std::move(options)) {
    static std::atomic<int> counter{0};
    socket_ = "spotentry-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    char pattern[] = "/tmp/spotentry-tmux-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a folder for tmux");
    control_ = pattern;
    if (options_.folder.empty()) options_.folder = std::filesystem::current_path();

    // No status bar, or the pane would lose a row; keep the pane after the program ends so its
    // last screen and status can still be read.
    write(control_ / "tmux.conf",
          "set -g status off\n"
          "set -g remain-on-exit on\n"
          "set -g history-limit 0\n"
          "set -g default-terminal " +
              quote(options_.term) + "\n");

    // The pane runs a small script: the tty settings before, the program, its status, the tty
    // settings after, then it waits so the pane stays as the program left it. The status file is
    // renamed into place last, so once it exists the rest is written too.
    std::string script = "export TERM=" + quote(options_.term) + "\n";
    for (const auto& [name, value] : options_.env)
      script += "export " + name + "=" + quote(value) + "\n";
    script += "cd " + quote(options_.folder.string()) + " || exit 99\n";
    script += "stty -g > " + quote(path("stty_before")) + "\n";
    script += quote(options_.program);
    for (const auto& arg : options_.args) {
      script += ' ';  // not " " + quote(arg): GCC 12 warns falsely about that in release builds
      script += quote(arg);
    }
    script += "\necho $? > " + quote(path("status.tmp")) + "\n";
    script += "stty -g > " + quote(path("stty_after")) + "\n";
    script += "mv " + quote(path("status.tmp")) + " " + quote(path("status")) + "\n";
    // Keep the pane alive: tmux hides the cursor of a dead pane and scrolls its last screen.
    script += "read ignored\n";
    write(control_ / "run.sh", script);

    auto [status, output] =
        tmux({"-f", path("tmux.conf"), "new-session", "-d", "-s", "main", "-x",
              std::to_string(options_.columns), "-y", std::to_string(options_.rows),
              "exec sh " + quote(path("run.sh"))});
    if (status != 0) throw std::runtime_error("tmux new-session failed: " + output);
    socket_path_ = format("#{socket_path}");
  }

  ~TmuxSession() {
    tmux({"kill-server"});
    std::error_code ignored;
    // The server does not always remove its socket; leave no litter in the tmux folder.
    if (!socket_path_.empty()) std::filesystem::remove(socket_path_, ignored);
    std::filesystem::remove_all(control_, ignored);
  }

  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types the text literally, byte for byte.
  void send_text(const std::string& text) {
    tmux({"send-keys", "-t", "main", "-l", literal(text)});
  }

  // Presses keys by tmux's names: Enter, Escape, Up, Down, Left, Right, Home, End, IC (Insert),
  // DC (Delete), PPage, NPage, BSpace, Tab, C-Left, C-Right, F1 ...
  void send_keys(const std::vector<std::string>& names) {
    std::vector<std::string> command{"send-keys", "-t", "main"};
    command.insert(command.end(), names.begin(), names.end());
    tmux(command);
  }

  // Types an answer and presses the key that ends it, in one call: `text` literally (may be
  // empty), then `key` by its tmux name.
  void send_answer(const std::string& text, const std::string& key) {
    if (text.empty()) {
      send_keys({key});
      return;
    }
    tmux({"send-keys", "-t", "main", "-l", literal(text), ";", "send-keys", "-t", "main", key});
  }

  // Sends raw bytes given in hex ("1b 5b 41"), for sequences tmux has no name for.
  void send_hex(const std::string& hex_bytes) {
    std::vector<std::string> command{"send-keys", "-t", "main", "-H"};
    std::istringstream in(hex_bytes);
    for (std::string byte; in >> byte;) command.push_back(byte);
    tmux(command);
  }

  // The pane's rows as text, one line each, every line padded with blanks to the pane's width
  // (tmux drops trailing blanks, but a prompt such as "Your name = " ends in one).
  std::string capture() {
    std::istringstream in(tmux({"capture-pane", "-p", "-t", "main"}).second);
    std::string text;
    for (std::string line; std::getline(in, line);) {
      if (static_cast<int>(line.size()) < options_.columns) line.resize(options_.columns, ' ');
      text += line + "\n";
    }
    return text;
  }

  // The pane with its colours and attributes as SGR sequences (capture-pane -e); see
  // pane_cells.h to read it cell by cell.
  std::string capture_with_attributes() {
    return tmux({"capture-pane", "-p", "-e", "-t", "main"}).second;
  }

  // One row of the pane (1-based), padded with blanks to the pane's width.
  std::string row(int row_number) {
    std::istringstream in(capture());
    std::string line;
    for (int i = 1; i <= row_number && std::getline(in, line); ++i) {
      if (i == row_number) return line;
    }
    return std::string(options_.columns, ' ');
  }

  // Polls the pane until it shows `text` somewhere, up to `timeout`.
  bool wait_for_text(const std::string& text, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    return wait_until([&] { return capture().find(text) != std::string::npos; }, timeout);
  }

  // Polls the pane until `text` is no longer shown.
  bool wait_for_text_gone(const std::string& text,
                          std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    return wait_until([&] { return capture().find(text) == std::string::npos; }, timeout);
  }

  // Waits for the program to end and returns its exit status as the shell reports it
  // (128 + N when signal N ended it); nothing when it is still running after `timeout`.
  std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    if (!wait_until([&] { return std::filesystem::exists(control_ / "status"); }, timeout))
      return std::nullopt;
    return std::stoi(read(control_ / "status"));
  }

  bool exited() const { return std::filesystem::exists(control_ / "status"); }

  // The tty's settings (stty -g) in the pane just before the program started, and just after
  // it ended (the latter only once wait_for_exit has returned a status).
  std::string stty_before() {
    wait_until([&] { return std::filesystem::exists(control_ / "stty_before"); }, DEFAULT_TIMEOUT);
    return read(control_ / "stty_before");
  }
  std::string stty_after() { return read(control_ / "stty_after"); }

  // The pane's cursor as tmux sees it: visible or hidden, and its 1-based row and column.
  struct Cursor {
    int row = 0;
    int column = 0;
  };
  bool cursor_visible() { return format("#{cursor_flag}") == "1"; }
  Cursor cursor() {
    std::istringstream in(format("#{cursor_y} #{cursor_x}"));
    Cursor at;
    if (in >> at.row >> at.column) {
      ++at.row;
      ++at.column;
    }
    return at;
  }
  int cursor_row() { return cursor().row; }
  int cursor_column() { return cursor().column; }

  // Polls until the cursor stands at the row and column (a row of 0: any row), which is how a
  // test knows the program waits in that field; false after `timeout`.
  bool wait_for_cursor(int row, int column, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    return wait_until(
        [&] {
          const Cursor at = cursor();
          return at.column == column && (row == 0 || at.row == row);
        },
        timeout);
  }

  // Types an answer (see send_answer) once the cursor stands in its field at the row and column
  // (a row of 0: any row), so that the answer goes to the field the test means.
  ::testing::AssertionResult answer_at(int row, int column, const std::string& text,
                                       const std::string& key = "Enter") {
    if (!wait_for_cursor(row, column)) {
      return ::testing::AssertionFailure()
             << "never waited at row " << row << ", column " << column << "\n"
             << capture();
    }
    send_answer(text, key);
    return ::testing::AssertionSuccess();
  }

  // Changes the window's size, as an observer dragging the terminal's corner would.
  void resize(int columns, int rows) {
    options_.columns = columns;
    options_.rows = rows;
    tmux(
        {"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

  // The program's process id (a child of the pane's shell running the program's binary), or
  // -1 when it is not (or no longer) running.
  pid_t program_pid(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    pid_t found = -1;
    wait_until([&] { return (found = find_program()) > 0 || exited(); }, timeout);
    return found;
  }

  // Polls until the program sleeps waiting for a key with every byte typed taken, or has ended:
  // keys typed from then on go to the field it asks, never to one it is about to leave.
  bool wait_until_idle(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    if (program_ <= 0) program_ = program_pid(timeout);
    return wait_until([&] { return exited() || waits_without_limit(program_); }, timeout,
                      QUICK_POLL_INTERVAL);
  }

  // Whether the process sleeps in a poll without a time limit: it has taken every byte that was
  // waiting and found no key in them (a pending Esc would give the poll a limit).
  static bool waits_without_limit(pid_t pid) {
    std::istringstream call(read("/proc/" + std::to_string(pid) + "/syscall"));
    long number = -1;
    std::string fds, count, timeout;
    if (!(call >> number >> fds >> count >> timeout)) return false;  // "running"
    const auto value = std::stoull(timeout, nullptr, 16);
#ifdef SYS_poll
    if (number == SYS_poll) return static_cast<std::uint32_t>(value) == 0xFFFFFFFFu;
#endif
    return number == SYS_ppoll && value == 0;
  }

  // The state letter of /proc/PID/stat: 'T' once a SIGSTOP has taken hold.
  static char process_state(pid_t pid) {
    const std::string stat = read("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
  }

  // The pane's cells with their colours and attributes (capture-pane -e, see pane_cells.h) and
  // its cursor, read in one call so that both are of the same moment.
  struct PaneState {
    std::string cells;
    Cursor cursor;  // 1-based
    bool cursor_visible = false;
  };
  PaneState pane_state() {
    const std::string out =
        tmux({"capture-pane", "-e", "-p", "-N", "-t", "main", ";", "display-message", "-p", "-t",
              "main", "#{cursor_x} #{cursor_y} #{cursor_flag}"})
            .second;
    const std::size_t cursor_line = out.size() < 2 ? 0 : out.rfind('\n', out.size() - 2) + 1;
    PaneState pane{out.substr(0, cursor_line), {}, false};
    int shown = 0;
    std::istringstream(out.substr(cursor_line)) >> pane.cursor.column >> pane.cursor.row >> shown;
    ++pane.cursor.row;
    ++pane.cursor.column;
    pane.cursor_visible = shown == 1;
    return pane;
  }

  // Polls the pane until `difference` (a PaneState to a text, empty when it shows what is
  // wanted) finds none; on failure the last difference found and the pane.
  template <typename Difference>
  ::testing::AssertionResult wait_for_pane(Difference difference,
                                           std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    std::string last;
    if (wait_until([&] { return (last = difference(pane_state())).empty(); }, timeout,
                   QUICK_POLL_INTERVAL)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << last << "\n" << capture();
  }

  // Sends a signal to the program itself (not to the shell around it).
  bool signal_program(int signal_number) {
    pid_t pid = program_pid();
    return pid > 0 && kill(pid, signal_number) == 0;
  }

  // Polls the condition until it holds, quickly at first, then every `slowest`; false when it
  // still does not hold after `timeout`.
  template <typename Condition>
  static bool wait_until(Condition condition, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT,
                         std::chrono::milliseconds slowest = POLL_INTERVAL) {
    const auto deadline = Clock::now() + timeout;
    std::chrono::milliseconds interval{2};
    while (true) {
      if (condition()) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(interval);
      interval = std::min(interval * 2, slowest);
    }
  }

  // Runs any tmux command on this session's server; returns its status and standard output.
  std::pair<int, std::string> tmux(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"tmux", "-L", socket_});
    return run(arguments);
  }

  std::string format(const std::string& text) {
    std::string out = tmux({"display-message", "-p", "-t", "main", text}).second;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  // The processes whose parent is `parent`.
  static std::vector<pid_t> children_of(pid_t parent) {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return children;
    const std::string wanted = std::to_string(parent);
    while (dirent* entry = readdir(proc)) {
      const std::string name = entry->d_name;
      if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
      // Field 4 of /proc/PID/stat is the parent; the name in parentheses may hold blanks.
      std::string stat = read("/proc/" + name + "/stat");
      auto close = stat.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream fields(stat.substr(close + 2));
      std::string state, found_parent;
      fields >> state >> found_parent;
      if (found_parent == wanted) children.push_back(std::stoi(name));
    }
    closedir(proc);
    return children;
  }

 private:
  pid_t find_program() {
    const std::string pane = format("#{pane_pid}");
    if (pane.empty()) return -1;
    std::error_code error;
    const auto wanted = std::filesystem::weakly_canonical(options_.program, error);
    for (const pid_t child : children_of(std::stoi(pane))) {
      auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(child) + "/exe", error);
      if (!error && exe == wanted) return child;
    }
    return -1;
  }

  // Runs a command without a shell; returns its exit status and its standard output. The
  // command is spawned, not forked: a fork of a large test process (above all under the
  // sanitizers) copies its page tables each time. It gets no descriptor but the three standard
  // ones: a tmux server it starts lives on, and would hold whatever the test had open (a lock
  // the shell around the tests holds among them).
  static std::pair<int, std::string> run(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {-1, ""};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      return {-1, ""};
    }
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  }

  // tmux takes an argument that ends in ';' as the end of a command; "\\;" keeps the ';'.
  static std::string literal(std::string text) {
    if (!text.empty() && text.back() == ';') text.insert(text.size() - 1, "\\");
    return text;
  }

  static std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }

  std::string path(const std::string& name) const {
    return (control_ / name).string();
  }

  static void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // A file of /proc whose process ends while it is read reads as empty, as a missing file does.
  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    try {
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
      return "";
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }

  TmuxOptions options_;
  pid_t program_ = -1;  // found once, by wait_until_idle
  std::string socket_;
  std::filesystem::path socket_path_;
  std::filesystem::path control_;
};

}  // namespace spotentry::testing
