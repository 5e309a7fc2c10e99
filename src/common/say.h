// The program's messages on standard error, all in the form "spotentry: MESSAGE".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace spotentry {

// "spotentry: MESSAGE" as a line on standard error.
void say(const std::string& message);

// Says the reason a command line cannot be used and where the help is ('spotentry --help', or
// 'spotentry COMMAND --help' for a command), and gives EXIT_USAGE.
int say_usage_error(const std::string& reason, std::string_view command = {});

// Messages said a block at a time: a run that warns of a great many lines writes its warnings
// in a few large writes instead of one each. What it holds goes out when the block fills, on
// flush() and at its end; flush it before anything that must come after the messages held
// (another message, or standard output when both go to one terminal).
class SayBlock {
 public:
  // `say_to` is where the blocks go: standard error unless a test gives another.
  explicit SayBlock(std::FILE* say_to = stderr) : to_(say_to) {}
  SayBlock(const SayBlock&) = delete;
  SayBlock& operator=(const SayBlock&) = delete;
  ~SayBlock() { flush(); }

  // "spotentry: MESSAGE" as a line, as say() writes it.
  void say(std::string_view message);
  void flush();

 private:
  static constexpr std::size_t BLOCK_BYTES = 64 * 1024;
  std::FILE* to_;
  std::string held_;
};

}  // namespace spotentry
