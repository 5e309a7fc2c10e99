// How long loading the profile takes: the ordinary file, and hand-edited files of absurd size
// (long lines, thousands of information lines, thousands of unknown keyword lines each of which
// writes a message on the screen). Only the first PROFILE_MAX_BYTES are read; a file whose end
// marker lies beyond them is refused, and the time is that of the refusal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/files.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/key_script.h"
#include "console/screen.h"
#include "flow/program_state.h"
#include "profile/profile_file.h"

namespace spotentry {
namespace {

class NoPause : public Pause {
 public:
  void pause() override {}
};

const std::string IDENTITY = "AB\r\nJane\r\nStreet\r\nTown\r\nLand\r\nmail\r\n";

std::string ordinary_profile() {
  return IDENTITY + "Refractor 80 mm\r\nProjection\r\n//END\r\n" +
         "DAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n";
}

std::string many_info_lines(long count) {
  std::string bytes = IDENTITY;
  for (long i = 0; i < count; ++i) bytes += "an information line of some length\r\n";
  return bytes + "//END\r\nDAY\r\n";
}

std::string many_unknown_keywords(long count) {
  std::string bytes = IDENTITY + "//END\r\n";
  for (long i = 0; i < count; ++i) bytes += "NONSENSE\r\n";
  return bytes;
}

std::string long_lines(long megabytes) {
  const std::string line(static_cast<std::size_t>(megabytes) << 20, 'x');
  return line + "\r\n" + IDENTITY + line + "\r\n//END\r\n" + line + "\r\nDAY\r\n";
}

void read_file_as_profile(benchmark::State& state, const std::string& bytes) {
  char pattern[] = "/tmp/spotentry-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path file = std::filesystem::path(pattern) / PROFILE_FILE_NAME;
  std::ofstream(file, std::ios::binary) << bytes;
  Screen screen;
  ScriptedKeys keys("");
  FixedClock clock(ClockReading{1996, 1, 31, 21, 5, 9, 0});
  NoPause pause;
  Console console{screen, keys, clock, pause};
  bool refused = false;
  for (auto _ : state) {
    ProgramState program;
    set_start_up_values(program);
    TextFile profile = TextFile::open_for_reading(file.string());
    try {
      read_profile(console, program, profile);
    } catch (const FileError&) {
      refused = true;
    }
    benchmark::DoNotOptimize(program.profile.NINFO);
  }
  if (refused) state.SetLabel("refused");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
  std::filesystem::remove_all(pattern);
}

void BM_OrdinaryProfile(benchmark::State& state) {
  read_file_as_profile(state, ordinary_profile());
}
BENCHMARK(BM_OrdinaryProfile);

void BM_ManyInformationLines(benchmark::State& state) {
  read_file_as_profile(state, many_info_lines(state.range(0)));
}
BENCHMARK(BM_ManyInformationLines)->Arg(1000)->Arg(1'000'000);

void BM_ManyUnknownKeywords(benchmark::State& state) {
  read_file_as_profile(state, many_unknown_keywords(state.range(0)));
}
BENCHMARK(BM_ManyUnknownKeywords)->Arg(1000)->Arg(1'000'000);

void BM_LongLines(benchmark::State& state) {
  read_file_as_profile(state, long_lines(state.range(0)));
}
BENCHMARK(BM_LongLines)->Arg(1)->Arg(64);

}  // namespace
}  // namespace spotentry
