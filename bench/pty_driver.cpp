// Runs a program in a pseudo-terminal the way an observer meets it and measures what they feel:
//
//   pty_driver measure [OPTIONS] -- PROGRAM [ARGS...]
//     Starts PROGRAM (in a fresh folder holding a copy of the files of --files-from, when given) in
//     an 80x25 pty (TERM=xterm-256color), waits for its first screen, types the
//     --prepare bytes (each once the program has gone quiet), then the --type bytes one by one,
//     then leaves it alone for --idle seconds and hangs up. Prints the medians over --runs runs:
//       first_screen_ms  start until the last byte of the first screen (then quiet)
//       bytes_per_key    bytes to the terminal per typed key (any --type byte but CR)
//       bytes_per_move   bytes per CR (in the entry screen: the move to the next field)
//       latency_ms       key written until the first byte of the answer (median over keys)
//       latency_KIND_median_ms, _p90_ms, _max_ms   the same by kind of key, over the keys of a
//                        run: "typed" (any byte but CR), "move" (a CR but the last: in the entry
//                        screen the move to the next field) and "accept" (the last CR, which
//                        accepts the day line; with --accept-every K every K-th CR, so that
//                        several days can be typed in one run)
//       accept_latency_ms  with --accept-every: one line for each accepting CR, in the order
//                        typed (of the last run)
//       cpu_per_key_ms   CPU time the program used while the --type bytes were typed, per byte
//       peak_rss_kb      peak resident memory (ru_maxrss from wait4)
//       idle_cpu_ms      CPU time used while left alone
//   pty_driver peak-memory [--runs N] [--files-from DIR] -- PROGRAM [ARGS...]
//     Runs PROGRAM without a terminal (standard input and output /dev/null) and prints its
//     median peak_rss_kb and exit_status.
//
// How the driver waits for an answer and where it and the program run, the same for every program
// measured (the latency stays from the key's write to the first byte of the answer read):
//   --wait poll      sleep in poll until the answer comes (the default)
//   --wait spin      read without blocking, again and again, until the first byte of the answer;
//                    the rest of the answer is waited for in poll
//   --driver-cpu N   run the driver on CPU N only
//   --program-cpu N  run the program on CPU N only (N may be the driver's CPU)
//   --keep-cpus-awake  ask the kernel, while the driver runs, to keep idle CPUs polling rather
//                    than halting (a latency limit of 0 in /dev/cpu_dma_latency, dropped by the
//                    kernel when the driver exits), so that no hop of a key through the pty waits
//                    for a halted CPU to wake; prints cpus_awake 1, or 0 when it could not
//
// Bytes given on the command line may use \r, \e (Esc), \n, \t and \\. With PTY_DRIVER_LOG=FILE
// every byte the programs send is appended to FILE.
//
// The driver stays small (no iostream, no large buffers), so the copy of it that each child
// starts as adds little to the child's ru_maxrss before the exec; `measure -- /bin/true` shows
// that floor.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int ROWS = 25;
constexpr int COLUMNS = 80;
// Silence that ends the answer to a key, and the first screen.
constexpr int KEY_QUIET_MS = 40;
constexpr int SCREEN_QUIET_MS = 300;
constexpr int PREPARE_QUIET_MS = 150;
constexpr int ANSWER_TIMEOUT_MS = 2000;

// Holds a latency limit of 0 for the whole machine until the process exits; false when the
// kernel has no such control or refuses it (not root).
bool keep_cpus_awake() {
  const int fd = open("/dev/cpu_dma_latency", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const std::int32_t no_wakeup_latency = 0;
  if (write(fd, &no_wakeup_latency, sizeof no_wakeup_latency) != sizeof no_wakeup_latency) {
    close(fd);
    return false;
  }
  return true;  // the descriptor stays open: closing it drops the limit
}

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "pty_driver: %s\n", message.c_str());
  std::exit(2);
}

// How an answer is waited for, and where the driver and the program run.
struct Harness {
  bool spin = false;
  cpu_set_t program_cpus{};  // the CPUs the driver was given, unless --program-cpu names one
};

// The CPUs the calling process may run on: all it was given, or only `cpu` when it is not -1.
cpu_set_t cpus(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (cpu >= 0) {
    CPU_SET(cpu, &set);
  } else if (sched_getaffinity(0, sizeof set, &set) != 0) {
    fail(std::string("sched_getaffinity: ") + std::strerror(errno));
  }
  return set;
}

void run_on(const cpu_set_t& set) {
  if (sched_setaffinity(0, sizeof set, &set) != 0) {
    std::fprintf(stderr, "pty_driver: sched_setaffinity: %s\n", std::strerror(errno));
    _exit(126);
  }
}

std::string unescape(const char* text) {
  std::string bytes;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '\\' || p[1] == '\0') {
      bytes += *p;
      continue;
    }
    switch (*++p) {
      case 'r':
        bytes += '\r';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'e':
        bytes += '\x1b';
        break;
      default:
        bytes += *p;
        break;
    }
  }
  return bytes;
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The value 90 % of the values do not exceed (nearest rank).
double p90(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t rank = (values.size() * 9 + 9) / 10;  // ceil(0.9 n)
  return values[rank - 1];
}

double maximum(const std::vector<double>& values) {
  return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

// The kinds of key whose latencies are told apart.
constexpr const char* KEY_KINDS[] = {"typed", "move", "accept"};
constexpr int KIND_COUNT = 3;

// CPU time a process has used so far, in milliseconds (from the scheduler's own count when the
// kernel keeps it, else from clock ticks).
double cpu_ms(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/schedstat", static_cast<int>(pid));
  if (std::FILE* file = std::fopen(path, "r")) {
    unsigned long long ns = 0;
    const int got = std::fscanf(file, "%llu", &ns);
    std::fclose(file);
    if (got == 1) return static_cast<double>(ns) / 1e6;
  }
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  std::FILE* file = std::fopen(path, "r");
  if (!file) return -1;
  char line[1024] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  const char* after_name = read ? std::strrchr(line, ')') : nullptr;
  if (!after_name) return -1;
  unsigned long utime = 0, stime = 0;
  // Fields 3 to 13 come before utime (14) and stime (15).
  if (std::sscanf(after_name + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                  &stime) != 2) {
    return -1;
  }
  return static_cast<double>(utime + stime) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A fresh folder for one run, with a copy of the files of a template folder; removed afterwards.
class RunFolder {
 public:
  explicit RunFolder(const std::string& template_folder) {
    if (template_folder.empty()) return;
    char pattern[] = "/tmp/pty-driver-XXXXXX";
    if (!mkdtemp(pattern)) fail(std::string("mkdtemp: ") + std::strerror(errno));
    path_ = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(template_folder)) {
      std::filesystem::copy(entry.path(), path_ / entry.path().filename(),
                            std::filesystem::copy_options::recursive);
    }
  }
  ~RunFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // In the child, before the exec.
  void enter() const {
    if (!path_.empty() && chdir(path_.c_str()) != 0) _exit(126);
  }

 private:
  std::filesystem::path path_;
};

struct Measures {
  double first_screen_ms = -1;
  double bytes_per_key = -1;
  double bytes_per_move = -1;
  double latency_ms = -1;
  double cpu_per_key_ms = -1;
  double peak_rss_kb = -1;
  double idle_cpu_ms = -1;
  // By kind of key: median, 90th percentile and maximum over the run's keys.
  double kind_latency_ms[KIND_COUNT][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  std::vector<double> accept_latencies;
};

class PtyRun {
 public:
  PtyRun(char** argv, const RunFolder& folder, const Harness& harness) : spin_(harness.spin) {
    winsize size{};
    size.ws_row = ROWS;
    size.ws_col = COLUMNS;
    start_ms_ = now_ms();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) fail(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
      folder.enter();
      run_on(harness.program_cpus);
      setenv("TERM", "xterm-256color", 1);
      execvp(argv[0], argv);
      _exit(127);
    }
    // Reads never block: poll waits, or the driver spins on the read.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  // Reads what comes until `quiet_ms` pass without a byte or `timeout_ms` pass in all; returns
  // the byte count and sets the times of the first and last byte.
  long read_until_quiet(int quiet_ms, int timeout_ms, double* first = nullptr,
                        double* last = nullptr) {
    long count = 0;
    const double started = now_ms();
    double last_byte = started;
    for (;;) {
      const double now = now_ms();
      const double waited = count ? now - last_byte : now - started;
      const double limit = count ? quiet_ms : timeout_ms;
      if (waited >= limit || now - started >= timeout_ms + quiet_ms) break;
      // Spinning, the first byte is read as soon as it is there, without a wakeup.
      if (!spin_ || count > 0) {
        pollfd fd{master_, POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(limit - waited) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
      }
      char buffer[4096];
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (got <= 0) break;  // the program has gone
      last_byte = now_ms();
      if (log_) {
        std::fwrite(buffer, 1, static_cast<std::size_t>(got), log_);
        std::fflush(log_);
      }
      if (count == 0 && first) *first = last_byte;
      count += got;
    }
    if (last) *last = last_byte;
    return count;
  }

  void send(char byte) {
    if (write(master_, &byte, 1) != 1) fail(std::string("write: ") + std::strerror(errno));
  }

  pid_t pid() const { return pid_; }
  double start_ms() const { return start_ms_; }

  // Hangs up and returns the peak resident memory in kB.
  long hang_up() {
    if (log_) std::fclose(log_);
    close(master_);
    rusage usage{};
    int status = 0;
    for (int tries = 0;; ++tries) {
      const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
      if (done == pid_) break;
      if (tries == 300) kill(pid_, SIGKILL);
      usleep(10000);
    }
    return usage.ru_maxrss;
  }

 private:
  std::FILE* log_ =
      std::getenv("PTY_DRIVER_LOG") ? std::fopen(std::getenv("PTY_DRIVER_LOG"), "abe") : nullptr;
  bool spin_ = false;
  int master_ = -1;
  pid_t pid_ = -1;
  double start_ms_ = 0;
};

// `accept_every`: every so many CRs is an accepting one; 0: the last CR only.
Measures measure_once(char** argv, const std::string& files_from, const std::string& prepare,
                      const std::string& typed, int idle_seconds, int accept_every,
                      const Harness& harness) {
  Measures m;
  const RunFolder folder(files_from);
  PtyRun run(argv, folder, harness);
  double last = 0;
  run.read_until_quiet(SCREEN_QUIET_MS, 10000, nullptr, &last);
  m.first_screen_ms = last - run.start_ms();
  for (const char byte : prepare) {
    run.send(byte);
    run.read_until_quiet(PREPARE_QUIET_MS, ANSWER_TIMEOUT_MS);
  }
  long key_bytes = 0, keys = 0, move_bytes = 0, moves = 0;
  std::vector<double> latencies;
  std::vector<double> by_kind[KIND_COUNT];
  const std::size_t last_cr = typed.rfind('\r');
  long crs = 0;
  const double cpu_before = cpu_ms(run.pid());
  for (std::size_t at = 0; at < typed.size(); ++at) {
    const char byte = typed[at];
    const double sent = now_ms();
    run.send(byte);
    double first = -1;
    const long bytes = run.read_until_quiet(KEY_QUIET_MS, ANSWER_TIMEOUT_MS, &first);
    const bool accepting =
        byte == '\r' && (accept_every > 0 ? ++crs % accept_every == 0 : at == last_cr);
    if (first >= 0) {
      latencies.push_back(first - sent);
      by_kind[byte != '\r' ? 0 : accepting ? 2 : 1].push_back(first - sent);
    }
    if (byte == '\r') {
      move_bytes += bytes;
      ++moves;
    } else {
      key_bytes += bytes;
      ++keys;
    }
  }
  if (keys) m.bytes_per_key = static_cast<double>(key_bytes) / static_cast<double>(keys);
  if (moves) m.bytes_per_move = static_cast<double>(move_bytes) / static_cast<double>(moves);
  m.latency_ms = median(latencies);
  if (accept_every > 0) m.accept_latencies = by_kind[2];
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    m.kind_latency_ms[kind][0] = median(by_kind[kind]);
    m.kind_latency_ms[kind][1] = p90(by_kind[kind]);
    m.kind_latency_ms[kind][2] = maximum(by_kind[kind]);
  }
  const double cpu_after = cpu_ms(run.pid());
  if (!typed.empty() && cpu_before >= 0 && cpu_after >= 0) {
    m.cpu_per_key_ms = (cpu_after - cpu_before) / static_cast<double>(typed.size());
  }
  if (idle_seconds > 0) {
    const double before = cpu_ms(run.pid());
    run.read_until_quiet(idle_seconds * 1000, idle_seconds * 1000);
    const double after = cpu_ms(run.pid());
    if (before >= 0 && after >= 0) m.idle_cpu_ms = after - before;
  }
  m.peak_rss_kb = static_cast<double>(run.hang_up());
  return m;
}

// Runs without a terminal; returns the peak resident memory in kB and the exit status.
std::pair<long, int> run_headless(char** argv, const std::string& files_from) {
  const RunFolder folder(files_from);
  const pid_t pid = fork();
  if (pid < 0) fail(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    folder.enter();
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    execvp(argv[0], argv);
    _exit(127);
  }
  rusage usage{};
  int status = 0;
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return {usage.ru_maxrss, code};
}

void print(const char* name, double value, int decimals) {
  if (value < 0) {
    std::printf("%s -\n", name);
  } else {
    std::printf("%s %.*f\n", name, decimals, value);
  }
}

int usage() {
  std::fputs(
      "usage: pty_driver measure [--runs N] [--files-from DIR] [--idle SECONDS]"
      " [--prepare BYTES] [--type BYTES] [--accept-every K]\n"
      "                         [--wait poll|spin] [--driver-cpu N] [--program-cpu N]"
      " [--keep-cpus-awake] -- PROGRAM [ARGS...]\n"
      "       pty_driver peak-memory [--runs N] [--files-from DIR] -- PROGRAM [ARGS...]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  int runs = 5, idle = 10, accept_every = 0, driver_cpu = -1, program_cpu = -1;
  Harness harness;
  std::string prepare, typed, files_from;
  int i = 2;
  bool awake = false;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string option = argv[i];
    if (option == "--keep-cpus-awake") {
      awake = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    if (option == "--runs") {
      runs = std::max(1, std::atoi(value));
    } else if (option == "--idle") {
      idle = std::max(0, std::atoi(value));
    } else if (option == "--files-from") {
      files_from = value;
    } else if (option == "--prepare") {
      prepare = unescape(value);
    } else if (option == "--type") {
      typed = unescape(value);
    } else if (option == "--accept-every") {
      accept_every = std::max(0, std::atoi(value));
    } else if (option == "--wait" &&
               (std::strcmp(value, "poll") == 0 || std::strcmp(value, "spin") == 0)) {
      harness.spin = std::strcmp(value, "spin") == 0;
    } else if (option == "--driver-cpu") {
      driver_cpu = std::atoi(value);
    } else if (option == "--program-cpu") {
      program_cpu = std::atoi(value);
    } else {
      return usage();
    }
  }
  if (i + 1 >= argc) return usage();
  char** program = argv + i + 1;
  // The child starts in the run's folder: a program named by a relative path is found first.
  std::string program_path;
  if (std::strchr(program[0], '/')) {
    char* resolved = realpath(program[0], nullptr);
    if (!resolved) fail(std::string(program[0]) + ": " + std::strerror(errno));
    program_path = resolved;
    std::free(resolved);
    program[0] = program_path.data();
  }
  signal(SIGPIPE, SIG_IGN);
  harness.program_cpus = cpus(program_cpu);
  if (driver_cpu >= 0) run_on(cpus(driver_cpu));

  if (mode == "peak-memory") {
    std::vector<double> peaks;
    int status = 0;
    for (int run = 0; run < runs; ++run) {
      const auto [peak, code] = run_headless(program, files_from);
      peaks.push_back(static_cast<double>(peak));
      status = code;
    }
    print("peak_rss_kb", median(peaks), 0);
    std::printf("exit_status %d\n", status);
    return 0;
  }
  if (mode != "measure") return usage();
  if (awake) std::printf("cpus_awake %d\n", keep_cpus_awake() ? 1 : 0);
  std::vector<double> first, per_key, per_move, latency, key_cpu, peak, idle_cpu;
  std::vector<double> kind_latency[KIND_COUNT][3];
  std::vector<double> accept_latencies;
  for (int run = 0; run < runs; ++run) {
    const Measures m =
        measure_once(program, files_from, prepare, typed, idle, accept_every, harness);
    accept_latencies = m.accept_latencies;
    first.push_back(m.first_screen_ms);
    if (m.bytes_per_key >= 0) per_key.push_back(m.bytes_per_key);
    if (m.bytes_per_move >= 0) per_move.push_back(m.bytes_per_move);
    if (m.latency_ms >= 0) latency.push_back(m.latency_ms);
    if (m.cpu_per_key_ms >= 0) key_cpu.push_back(m.cpu_per_key_ms);
    peak.push_back(m.peak_rss_kb);
    if (m.idle_cpu_ms >= 0) idle_cpu.push_back(m.idle_cpu_ms);
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
      for (int figure = 0; figure < 3; ++figure) {
        const double value = m.kind_latency_ms[kind][figure];
        if (value >= 0) kind_latency[kind][figure].push_back(value);
      }
    }
  }
  print("first_screen_ms", median(first), 2);
  print("bytes_per_key", median(per_key), 1);
  print("bytes_per_move", median(per_move), 1);
  print("latency_ms", median(latency), 3);
  print("cpu_per_key_ms", median(key_cpu), 3);
  print("peak_rss_kb", median(peak), 0);
  print("idle_cpu_ms", median(idle_cpu), 2);
  // Over several runs each figure is the median of the runs' figures.
  constexpr const char* FIGURES[] = {"median", "p90", "max"};
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    for (int figure = 0; figure < 3; ++figure) {
      const std::string name =
          std::string("latency_") + KEY_KINDS[kind] + "_" + FIGURES[figure] + "_ms";
      print(name.c_str(), median(kind_latency[kind][figure]), 3);
    }
  }
  for (const double value : accept_latencies) print("accept_latency_ms", value, 3);
  return 0;
}
