// kill -9 at random moments of a day put in place of its old line: the report is always the old
// one or the new one, whole. The seed is printed on failure; SPOTENTRY_TEST_SEED runs it again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "support/sample_profile.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using Clock = std::chrono::steady_clock;

const std::string REPORT = "ABCD9601.RAW";

std::string day_line(int day, const std::string& observer, const std::string& ut) {
  return "  " + std::string(day < 10 ? " " : "") + std::to_string(day) + "   G      " + ut +
         "     3    12    42     2     1     8     4 | " + observer + " |  a remark\r\n";
}

// The program on a key script that keys day 7 again with a new time, in a child of its own.
pid_t start_replay() {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(SPOTENTRY_BINARY, SPOTENTRY_BINARY, "--replay", "again.keys", nullptr);
    ::_exit(127);
  }
  return child;
}

int wait_for(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

unsigned random_seed() {
  const char* given = std::getenv("SPOTENTRY_TEST_SEED");
  if (given && *given) return static_cast<unsigned>(std::stoul(given));
  return std::random_device{}();
}

class ReplaceKilled : public testing::InTempDir {};

TEST_F(ReplaceKilled, AKillAtAnyMomentLeavesTheOldReportOrTheNewOneWhole) {
  const unsigned seed = random_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + ": SPOTENTRY_TEST_SEED=" + std::to_string(seed) +
               " runs it again");
  std::mt19937 random(seed);
  write_file("SPROFILE.DAT", testing::ABCD_PROFILE);
  // A report of the month after years of another observer's lines, so that writing it anew
  // takes long enough to be killed part-way.
  std::string old_report = "For the month of: FEBRUARY 1996\r\n";
  while (old_report.size() < 8'000'000) old_report += day_line(7, "XYZW", "1200");
  old_report += "For the month of: JANUARY 1996\r\n";
  for (int day = 1; day <= 31; ++day) old_report += day_line(day, "ABCD", "0930");
  write_file("again.keys",
             "jan 1996<Enter><Enter><Enter>7<Enter>Y<Enter><Enter>1111<Enter>"
             "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Esc>");

  write_file(REPORT, old_report);
  const auto started = Clock::now();
  const int whole_run = wait_for(start_replay());
  const auto run_time = Clock::now() - started;
  ASSERT_TRUE(WIFEXITED(whole_run) && WEXITSTATUS(whole_run) == 0) << whole_run;
  const std::string new_report = read_file(REPORT);
  ASSERT_NE(new_report, old_report);
  ASSERT_EQ(new_report.size(), old_report.size());

  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(run_time).count();
  for (int attempt = 0; attempt < 20; ++attempt) {
    write_file(REPORT, old_report);
    const pid_t child = start_replay();
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (micros + 1)));
    ::kill(child, SIGKILL);
    wait_for(child);
    const std::string report = read_file(REPORT);
    EXPECT_TRUE(report == old_report || report == new_report)
        << "attempt " << attempt << ": " << report.size() << " bytes";
    // A kill -9 may leave the temporary file; nothing else.
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(REPORT + ".new-")) std::filesystem::remove(entry.path());
    }
  }
}

}  // namespace
}  // namespace spotentry
