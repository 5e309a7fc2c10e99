#include "profile/questionnaire.h"

#include <array>
#include <string_view>

#include "common/text.h"
#include "console/field_editor.h"
#include "console/prompts.h"
#include "profile/field_keywords.h"
#include "profile/profile_writer.h"

namespace spotentry {

namespace {

constexpr EditArg WORD_FIELD = 0;
constexpr EditArg ADDRESS_WIDTH = 50;
constexpr EditArg INFO_WIDTH = 79;

constexpr std::array<std::string_view, 13> STANDARD_ORDER_LINES{
    "The STANDARD order for entering data fields is:",
    "    1. Day",
    "    2. Seeing",
    "    3. UT (Universal Time)",
    "    4. G   groups",
    "    5. S   spots",
    "    6. W   Wolf number (= 10 * G + S)",
    "    7. NG  northern groups",
    "    8. SG  southern groups",
    "    9. NS  northern spots",
    "   10. SS  southern spots",
    "   11. Remark",
    "",
};

constexpr std::array<std::string_view, 10> OWN_ORDER_LINES{
    "Please select your own order for entering the",
    "fields.  Note that the DAY must be the first",
    "field, and the REMARK must be the last.",
    "",
    "Select the fields, in order, from the following list:",
    "SEE      seeing                  NG      north groups",
    "UT       Universal Time          SG      south groups",
    "G        groups                  NS      north spots",
    "S        spots                   SS      south spots",
    "R, W     Wolf number             REMARK  other fields",
};

// An answer left with Esc or Up is taken as the bytes of the key: Esc as its one character, Up
// as the zero byte and the PC's scan code for it, stored like any typed text.
std::string text_of(const EditResult& answer) {
  switch (answer.end) {
    case EditEnd::ACCEPTED:
      return answer.text;
    case EditEnd::ESC:
      return "\x1b";
    case EditEnd::UP:
      return std::string{'\0', 'H'};
  }
  return answer.text;
}

// The prompt is written on the answer's line; the editor ends the line.
std::string ask(Console& console, std::string_view prompt, EditArg edit_arg) {
  console.screen.write(prompt);
  return text_of(edit_field(console, edit_arg));
}

// Upper-cased and always exactly four characters: cut, or filled up with blanks.
std::string observer_id_from(std::string_view answer) {
  std::string id = upper_case(trim(answer));
  id.resize(OBSERVER_ID_LENGTH, ' ');
  return id;
}

void ask_identity(Console& console, ObserverProfile& profile) {
  Screen& screen = console.screen;
  screen.clear();
  screen.new_line();
  profile.observer_name = trim(ask(console, "Your name = ", ADDRESS_WIDTH));
  screen.new_line();
  profile.observer_id = observer_id_from(ask(console, "Your QUELM observer I.D. = ", WORD_FIELD));
  screen.new_line();
  profile.address1 = trim(ask(console, "Address (line 1 of 3) = ", ADDRESS_WIDTH));
  profile.address2 = trim(ask(console, "Address (line 2 of 3) = ", ADDRESS_WIDTH));
  profile.address3 = trim(ask(console, "Address (line 3 of 3) = ", ADDRESS_WIDTH));
  profile.email = trim(ask(console, "e-mail address = ", ADDRESS_WIDTH));
}

// Up to ten lines; an answer shorter than two characters, or Esc, ends the list. Up is kept as
// a line of its key's two bytes.
void ask_info_lines(Console& console, ObserverProfile& profile) {
  console.screen.write_line("Please enter any additional information which");
  console.screen.write_line("you wish included in your reports:");
  profile.NINFO = 0;
  while (profile.NINFO < MAX_INFO_LINES) {
    const EditResult answer = edit_field(console, INFO_WIDTH);
    if (answer.end == EditEnd::ESC) return;
    std::string line = trim(text_of(answer));
    if (line.size() < 2) return;
    profile.info_lines[static_cast<std::size_t>(profile.NINFO)] = std::move(line);
    ++profile.NINFO;
  }
}

bool wants_standard_order(Console& console) {
  for (const std::string_view line : STANDARD_ORDER_LINES) console.screen.write_line(line);
  console.screen.write("Do you want to enter fields in the standard ");
  console.screen.write("order? Y");
  // Esc and Up are no "Y": the observer chooses an order of their own.
  const EditResult answer = ask_yes_no(console);
  return answer.end == EditEnd::ACCEPTED && answer.text == "Y";
}

// The day comes first; then one field per prompt until an empty answer, Esc, or slot 11.
void ask_own_order(Console& console, ObserverSettings& observer) {
  Screen& screen = console.screen;
  FieldOrder& order = observer.profile.field_order;
  screen.clear();
  for (const std::string_view line : OWN_ORDER_LINES) screen.write_line(line);
  order.NFIELDS = 1;
  order.slot(1) = FieldCode::DAY;
  screen.new_line();
  screen.write_line("Field #  1 = Day");
  while (order.NFIELDS < MAX_FIELD_SLOTS) {
    const int number = order.NFIELDS + 1;
    const std::string prompt = "Field # " + format_number(number, "##") + " = ";
    console.screen.write(prompt);
    const EditResult typed = edit_field(console, WORD_FIELD);
    if (typed.end == EditEnd::ESC) return;
    // Up is no keyword: its two bytes give "Invalid field!" below.
    const std::string answer = upper_case(trim(text_of(typed)));
    if (answer.empty()) return;
    if (answer == "REMARK") continue;  // the remark always comes last by itself
    const auto code = field_for_keyword(answer);
    if (!code || *code == FieldCode::DAY) {
      screen.write_line("Invalid field!");
      screen.bell();
      drop_typed_ahead(console);
      continue;
    }
    order.NFIELDS = number;
    order.slot(number) = *code;
    if (*code == FieldCode::SEE) {
      screen.write("Numeric substitution? Y");
      // Only "N" turns substitution off: Esc and Up, kept as their keys' first bytes, leave it on.
      observer.numeric_substitution = text_of(ask_yes_no(console)).substr(0, 1);
    }
  }
}

}  // namespace

void run_profile_questionnaire(Console& console, ObserverSettings& observer) {
  ReplaceFile file = create_profile_file();
  try {
    ObserverProfile& profile = observer.profile;
    ask_identity(console, profile);
    ask_info_lines(console, profile);
    write_profile_head(file, profile);
    if (wants_standard_order(console)) {
      profile.field_order.NFIELDS = 10;
    } else {
      ask_own_order(console, observer);
    }
  } catch (...) {
    // An abandoned questionnaire leaves the profile that was there before, and no litter.
    discard_profile_file(file);
    throw;
  }
  write_profile_fields(file, observer.profile);
}

}  // namespace spotentry
