// The one reader of command-line options, for the program and every command: a command lists
// its options in a table and hands the table and its arguments to parse_options.
//
//   struct ExampleOptions {
//     bool quiet = false;
//     std::optional<std::string> output;
//   } options;
//   const Option table[] = {
//       flag("quiet", 'q', [&] { options.quiet = true; }),
//       with_value("output", 'o', [&](const std::string& file) { options.output = file; }),
//       with_value("", 'n', ...),   // a short option only
//   };
//   const std::vector<std::string> files = parse_options(table, arguments);
//
// Every option is then read alike: --output=FILE, --output FILE, -oFILE and -o FILE; "--" ends
// the options, and "-" on its own is an operand. A long option is written in full. A value given
// to a flag (--quiet=1, -qx), a missing value and an unknown option throw UsageError with the
// reason; a handler throws UsageError for a value it cannot take.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace spotentry {

// A command line the program cannot go by; the message is the one-line reason. The caller says
// it with the pointer to the help and ends with EXIT_USAGE.
class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct Option {
  std::string_view name;  // the long name, after "--"; empty when there is none
  char letter = '\0';     // the short name, after "-"; '\0' when there is none
  bool takes_value = false;
  std::function<void(const std::string& value)> take;  // given "" for a flag
};

// An option without a value.
Option flag(std::string_view name, char letter, std::function<void()> set);
inline Option flag(std::string_view name, std::function<void()> set) {
  return flag(name, '\0', std::move(set));
}

// An option that takes a value.
Option with_value(std::string_view name, char letter, std::function<void(const std::string&)> take);
inline Option with_value(std::string_view name, std::function<void(const std::string&)> take) {
  return with_value(name, '\0', std::move(take));
}

// Where the operands (the arguments that are no options) may stand.
enum class Operands {
  ANYWHERE,     // among the options, as files on a command's line
  END_OPTIONS,  // the first ends the options: it and all after it are handed back as they are
};

// Calls each option's handler in the order the options are given and returns the operands.
std::vector<std::string> parse_options(std::span<const Option> options,
                                       std::span<const std::string> arguments,
                                       Operands operands = Operands::ANYWHERE);

}  // namespace spotentry
