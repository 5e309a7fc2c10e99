// spotentry: keys in a month of sunspot observations and appends them to the month's report.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/subcommands.h"
#include "common/exit_status.h"
#include "common/files.h"
#include "common/options.h"
#include "common/say.h"
#include "console/clock.h"
#include "console/key_recording.h"
#include "console/key_script.h"
#include "console/key_script_file.h"
#include "console/screen.h"
#include "console/screen_dump.h"
#include "console/sleep_pause.h"
#include "flow/command_line.h"
#include "flow/program_state.h"
#include "flow/run.h"
#include "flow/working_folder.h"
#include "terminal/terminal.h"

namespace {

using namespace spotentry;

constexpr int DEFAULT_PAUSE_MS = 1000;

std::unique_ptr<Clock> make_clock(const CommandLine& line) {
  if (line.fixed_clock) return std::make_unique<FixedClock>(*line.fixed_clock);
  return std::make_unique<SystemClock>();
}

// A run without a terminal, on the keys of a key script.
int replay(const CommandLine& line) {
  std::unique_ptr<KeyScriptFile> script;
  try {
    script = std::make_unique<KeyScriptFile>(*line.replay_file);
  } catch (const KeyScriptReadError& e) {
    say(e.naming(*line.replay_file));
    return EXIT_USAGE;
  } catch (const KeyScriptError& e) {
    say(e.what());
    return EXIT_USAGE;
  }
  ScriptedKeys keys(script->reader());
  Screen screen;
  auto clock = make_clock(line);
  SleepPause pause(line.status_pause_ms.value_or(0));
  Console console{screen, keys, *clock, pause};
  ProgramState state;
  int status = 0;
  try {
    status = run_program(console, state);
  } catch (const KeyScriptExhausted&) {
    say("the key script ran out before the run ended");
    status = EXIT_SCRIPT_RAN_OUT;
  } catch (const KeyScriptReadError& e) {
    say(e.naming(*line.replay_file));
    status = EXIT_USAGE;
  } catch (const KeyScriptError& e) {
    // A bad name in a script that is not an ordinary file is found only when it is reached.
    say(e.what());
    status = EXIT_USAGE;
  } catch (const std::exception& e) {
    say(e.what());
    status = EXIT_FAILED;
  }
  if (line.print_screen) {
    const std::string dump = dump_screen(screen);
    std::fwrite(dump.data(), 1, dump.size(), stdout);
  }
  return status;
}

int interactive(const CommandLine& line) {
  // The recording file is made before the terminal is taken over, so a failure reads plainly.
  std::unique_ptr<KeyRecording> recording;
  try {
    if (line.record_file) recording = std::make_unique<KeyRecording>(*line.record_file);
  } catch (const KeyRecordingError& e) {
    say(e.what());
    return EXIT_USAGE;
  }
  Screen screen;
  std::unique_ptr<Terminal> terminal;
  try {
    terminal = std::make_unique<Terminal>(screen, line.status_pause_ms.value_or(DEFAULT_PAUSE_MS));
  } catch (const TerminalError& e) {
    say(e.what());
    return EXIT_FAILED;
  }
  auto clock = make_clock(line);
  KeySource& keys = recording ? recording->record(*terminal) : *terminal;
  Console console{screen, keys, *clock, *terminal};
  ProgramState state;
  try {
    const int status = run_program(console, state);
    terminal->restore();
    std::printf("spotentry: %s\n", end_of_run_line(state).c_str());
    if (recording && recording->failure()) say(*recording->failure());
    return status;
  } catch (const std::exception& e) {
    terminal->restore();
    say(e.what());
    return EXIT_FAILED;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file size limit then fails with EFBIG and takes the usual failure path.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  CommandLine line;
  try {
    line = parse_command_line(arguments);
    if (!line.command.empty()) {
      const std::string& name = line.command.front();
      if (!analysis::is_subcommand(name)) throw UsageError("no such command: " + name);
      if (line.run_options_given) {
        throw UsageError("the command " + name + " comes first (only -C DIR goes before it)");
      }
    }
  } catch (const UsageError& e) {
    return say_usage_error(e.what());
  }
  if (!enter_folders(line.folders)) return EXIT_USAGE;
  // A command such as `spotentry check` runs on its own, without a terminal.
  if (!line.command.empty()) return analysis::run_subcommand(line.command).value_or(EXIT_USAGE);
  if (line.help) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (line.version) {
    std::printf("spotentry %s\n", SPOTENTRY_VERSION);
    return 0;
  }
  return line.replay_file ? replay(line) : interactive(line);
}
