/*
 * Walks the arguments once from left to right, looks each option up in the caller's table and runs
 * its handler on the spot, while operands are gathered for the return value. An error throws at
 * the argument that caused it, so the handlers of earlier options have already run by then.
 */
#include "common/options.h"

#include <optional>
#include <utility>

namespace spotentry {

namespace {

const Option* find_long(std::span<const Option> options, std::string_view name) {
  for (const Option& option : options) {
    // Short-only options have an empty name; without the first test an argument such as --=x would
    // match one of them.
    if (!option.name.empty() && option.name == name) return &option;
  }
  return nullptr;
}

const Option* find_short(std::span<const Option> options, char letter) {
  for (const Option& option : options) {
    if (option.letter != '\0' && option.letter == letter) return &option;
  }
  return nullptr;
}

// Long options are not abbreviated, so that a new option never changes what an old command
// line means; the reason names the options that were meant.
std::string unknown_long_option(std::span<const Option> options, std::string_view name) {
  std::string reason = "unknown option --" + std::string(name);
  std::string meant;
  for (const Option& option : options) {
    // Only names longer than the one typed are offered: with output in the table, --out brings
    // "did you mean --output?".
    if (!name.empty() && option.name.size() > name.size() && option.name.starts_with(name)) {
      meant += (meant.empty() ? "--" : " or --") + std::string(option.name);
    }
  }
  if (!meant.empty()) reason += " (did you mean " + meant + "?)";
  return reason;
}

}  // namespace

Option flag(std::string_view name, char letter, std::function<void()> set) {
  return {name, letter, false, [set = std::move(set)](const std::string&) { set(); }};
}

Option with_value(std::string_view name, char letter,
                  std::function<void(const std::string&)> take) {
  return {name, letter, true, std::move(take)};
}

std::vector<std::string> parse_options(std::span<const Option> options,
                                       std::span<const std::string> arguments, Operands operands) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      // The "--" itself is dropped; what follows is kept unread, even when it begins with a dash.
      rest.insert(rest.end(), arguments.begin() + i + 1, arguments.end());
      break;
    }
    // The size test comes first, so an empty argument is an operand and argument[0] and
    // argument[1] exist below.
    if (argument.size() < 2 || argument[0] != '-') {
      if (operands == Operands::END_OPTIONS) {
        rest.insert(rest.end(), arguments.begin() + i, arguments.end());
        break;
      }
      rest.push_back(argument);
      continue;
    }
    const Option* option = nullptr;
    std::string written;  // the option as the reasons name it
    std::optional<std::string> attached;
    if (argument[1] == '-') {
      const std::size_t equals = argument.find('=');
      // The first equals sign splits the argument: in --output=a=b it stands at 8, so the name is
      // the 6 characters from 2 and the value is a=b. Without one, npos as the count takes the
      // whole rest.
      const std::string name =
          argument.substr(2, equals == std::string::npos ? equals : equals - 2);
      option = find_long(options, name);
      if (!option) throw UsageError(unknown_long_option(options, name));
      written = "--" + name;
      // --output= attaches an empty value, which differs from none: the next argument is then not
      // taken.
      if (equals != std::string::npos) attached = argument.substr(equals + 1);
    } else {
      written = argument.substr(0, 2);
      option = find_short(options, argument[1]);
      if (!option) throw UsageError("unknown option " + written);
      if (argument.size() > 2) attached = argument.substr(2);
    }
    if (!option->takes_value) {
      if (attached) throw UsageError(written + " takes no value");
      option->take("");
    } else if (attached) {
      option->take(*attached);
    } else {
      if (i + 1 >= arguments.size()) throw UsageError(written + " needs a value");
      // The next argument is taken as it stands, even "--" or one that looks like an option, and
      // the increment keeps the loop from reading it again.
      option->take(arguments[++i]);
    }
  }
  return rest;
}

}  // namespace spotentry
