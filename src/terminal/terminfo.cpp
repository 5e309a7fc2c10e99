// Nothing of the project is included after term.h: it defines macros named like capabilities
// (lines, columns, bell ...).
#include "terminal/terminfo.h"

#include <unistd.h>

#include <cstring>
#include <optional>
#include <string_view>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace spotentry {
namespace {

// A string capability without its padding marks ("$<5>", "$<200/>"), or empty.
std::string string_capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        p = end;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

bool flag(const char* name) {
  return tigetflag(const_cast<char*>(name)) > 0;
}

int number(const char* name) {
  return tigetnum(const_cast<char*>(name));
}

}  // namespace

bool load_terminal_description(const char* term, int fd) {
  TERMINAL* previous = cur_term;
  int error = 0;
  if (setupterm(term, fd, &error) != OK) return false;
  // The description loaded before is no longer needed.
  if (previous != nullptr && previous != cur_term) del_curterm(previous);
  return true;
}

TerminalCapabilities loaded_capabilities() {
  TerminalCapabilities c;
  c.cup = string_capability("cup");
  c.home = string_capability("home");
  c.cr = string_capability("cr");
  c.cub1 = string_capability("cub1");
  c.cub = string_capability("cub");
  c.cuf1 = string_capability("cuf1");
  c.cuf = string_capability("cuf");
  c.hpa = string_capability("hpa");
  c.cuu1 = string_capability("cuu1");
  c.cuu = string_capability("cuu");
  c.cud1 = string_capability("cud1");
  c.cud = string_capability("cud");
  c.vpa = string_capability("vpa");
  c.csr = string_capability("csr");
  c.ind = string_capability("ind");
  c.clear = string_capability("clear");
  c.sgr0 = string_capability("sgr0");
  c.bold = string_capability("bold");
  c.rev = string_capability("rev");
  c.setaf = string_capability("setaf");
  c.setab = string_capability("setab");
  c.civis = string_capability("civis");
  c.cnorm = string_capability("cnorm");
  c.cvvis = string_capability("cvvis");
  c.bel = string_capability("bel");
  c.flash = string_capability("flash");
  c.smcup = string_capability("smcup");
  c.rmcup = string_capability("rmcup");
  c.cursor_style = string_capability("Ss");
  c.colours = number("colors");
  c.pairs = number("pairs");
  c.auto_margins = flag("am");
  c.late_wrap = flag("xenl");
  return c;
}

bool read_capabilities(const char* term, TerminalCapabilities& out) {
  if (!load_terminal_description(term, STDOUT_FILENO)) return false;
  out = loaded_capabilities();
  return true;
}

namespace {

// The ANSI form of a cursor move ("\E[%i%p1%d;%p2%dH": literal bytes, %i, %p1%d or %p2%d,
// %%) put together directly, as terminfo's interpreter would; nothing for any other form. It
// saves the interpreter's formatted printing, a thousand instructions each time a frame meets a
// new cursor position.
std::optional<std::string> ansi_form(const std::string& capability, int first, int second) {
  std::string text;
  for (std::size_t at = 0; at < capability.size(); ++at) {
    if (capability[at] != '%') {
      text += capability[at];
      continue;
    }
    const std::string_view rest = std::string_view(capability).substr(at + 1);
    if (rest.starts_with('%')) {
      text += '%';
      at += 1;
    } else if (rest.starts_with('i')) {
      ++first;
      ++second;
      at += 1;
    } else if (rest.starts_with("p1%d") || rest.starts_with("p2%d")) {
      text += std::to_string(rest[1] == '1' ? first : second);
      at += 4;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace

std::string with_parameters(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  if (std::optional<std::string> text = ansi_form(capability, first, second)) return *text;
  const char* text = tiparm(capability.c_str(), first, second);
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace spotentry
