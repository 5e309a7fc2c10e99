#include "common/say.h"

#include <cstdio>

#include "common/exit_status.h"

namespace spotentry {

void say(const std::string& message) {
  // The line goes out at once, in the one form SayBlock writes (up to a NUL, as printf's %s).
  SayBlock(stderr).say(message.c_str());
}

int say_usage_error(const std::string& reason, std::string_view command) {
  say(reason);
  const std::string help = command.empty() ? "--help" : std::string(command) + " --help";
  std::fprintf(stderr, "Try 'spotentry %s' for more information.\n", help.c_str());
  return EXIT_USAGE;
}

void SayBlock::say(std::string_view message) {
  held_.append("spotentry: ").append(message).push_back('\n');
  if (held_.size() >= BLOCK_BYTES) flush();
}

void SayBlock::flush() {
  if (held_.empty()) return;
  std::fwrite(held_.data(), 1, held_.size(), to_);
  std::fflush(to_);
  held_.clear();
}

}  // namespace spotentry
