// The program's messages on standard error, all in the form "spotentry: MESSAGE".
#pragma once

#include <string>
#include <string_view>

namespace spotentry {

// "spotentry: MESSAGE" as a line on standard error.
void say(const std::string& message);

// Says the reason a command line cannot be used and where the help is ('spotentry --help', or
// 'spotentry COMMAND --help' for a command), and gives EXIT_USAGE.
int say_usage_error(const std::string& reason, std::string_view command = {});

}  // namespace spotentry
