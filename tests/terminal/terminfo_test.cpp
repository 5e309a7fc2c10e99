// A parameterised capability comes out as terminfo's own interpreter gives it, whether it is
// put together directly (the ANSI forms) or handed to the interpreter.
#include "terminal/terminfo.h"

#include <gtest/gtest.h>

#include <string>

// term.h comes last: it defines macros named like capabilities.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace spotentry {
namespace {

TEST(WithParameters, GivesWhatTerminfoGives) {
  const char* const capabilities[] = {
      "\x1b[%i%p1%d;%p2%dH",          // xterm's cup
      "\x1b[%i%p1%d;%p2%dr",          // csr
      "\x1b[%p1%dD",                  // cub
      "\x1b[%i%p1%dG",                // hpa
      "\x1b[%p2%d;%p1%dH",            // the parameters the other way round
      "100%% \x1b[%p1%dC",            // a literal percent sign
      "\x1b=%p1%' '%+%c%p2%' '%+%c",  // a binary form: the interpreter's work
      "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",  // setaf
      "\x1b[%p1%02dG",  // a width: the interpreter's work
  };
  const int parameters[][2] = {{0, 0}, {4, 79}, {24, 7}, {9, 10}, {99, 100}, {15, 1}, {200, 3}};
  for (const char* capability : capabilities) {
    for (const auto& [first, second] : parameters) {
      const std::string expected = tiparm(capability, first, second);
      EXPECT_EQ(with_parameters(capability, first, second), expected)
          << ::testing::PrintToString(std::string(capability)) << " " << first << "," << second;
    }
  }
}

}  // namespace
}  // namespace spotentry
