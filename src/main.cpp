// spotentry: keys in a month of sunspot observations and appends them to the month's report.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "console/clock.h"
#include "console/key_script.h"
#include "console/screen.h"
#include "console/screen_dump.h"
#include "console/sleep_pause.h"
#include "terminal/terminal.h"
#include "flow/command_line.h"
#include "flow/program_state.h"
#include "flow/run.h"

namespace {

using namespace spotentry;

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_SCRIPT_RAN_OUT = 3;
constexpr int DEFAULT_PAUSE_MS = 1000;

std::unique_ptr<Clock> make_clock(const CommandLine& line) {
  if (line.fixed_clock) return std::make_unique<FixedClock>(*line.fixed_clock);
  return std::make_unique<SystemClock>();
}

// A run without a terminal, on the keys of a key script.
int replay(const CommandLine& line) {
  std::ifstream in(*line.replay_file, std::ios::binary);
  if (!in) {
    std::cerr << "spotentry: cannot read the key script " << *line.replay_file << "\n" << USAGE;
    return EXIT_USAGE;
  }
  const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::unique_ptr<ScriptedKeys> keys;
  try {
    keys = std::make_unique<ScriptedKeys>(script);
  } catch (const KeyScriptError& e) {
    std::cerr << "spotentry: " << e.what() << "\n";
    return EXIT_USAGE;
  }
  Screen screen;
  auto clock = make_clock(line);
  SleepPause pause(line.status_pause_ms.value_or(0));
  Console console{screen, *keys, *clock, pause};
  ProgramState state;
  int status = 0;
  try {
    status = run_program(console, state);
  } catch (const KeyScriptExhausted&) {
    close_all_files();
    std::cerr << "spotentry: the key script ran out before the run ended\n";
    status = EXIT_SCRIPT_RAN_OUT;
  } catch (const std::exception& e) {
    close_all_files();
    std::cerr << "spotentry: " << e.what() << "\n";
    status = EXIT_FAILED;
  }
  if (line.print_screen) std::cout << dump_screen(screen);
  return status;
}

int interactive(const CommandLine& line) {
  Screen screen;
  std::unique_ptr<Terminal> terminal;
  try {
    terminal = std::make_unique<Terminal>(screen, line.status_pause_ms.value_or(DEFAULT_PAUSE_MS));
  } catch (const TerminalError& e) {
    std::cerr << "spotentry: " << e.what() << "\n";
    return EXIT_FAILED;
  }
  auto clock = make_clock(line);
  Console console{screen, *terminal, *clock, *terminal};
  ProgramState state;
  try {
    const int status = run_program(console, state);
    terminal->restore();
    return status;
  } catch (const std::exception& e) {
    close_all_files();
    terminal->restore();
    std::cerr << "spotentry: " << e.what() << "\n";
    return EXIT_FAILED;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  try {
    line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "spotentry: " << e.what() << "\n" << USAGE;
    return EXIT_USAGE;
  }
  if (line.help) {
    std::cout << USAGE;
    return 0;
  }
  if (line.version) {
    std::cout << "spotentry " << SPOTENTRY_VERSION << "\n";
    return 0;
  }
  return line.replay_file ? replay(line) : interactive(line);
}
