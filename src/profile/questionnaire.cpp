#include "profile/questionnaire.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "console/field_editor.h"
#include "console/prompts.h"
#include "format/rules.h"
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

// The questions of the first screen, one a row; a blank row follows the name and the I.D.
struct Question {
  std::string_view prompt;
  EditArg edit_arg;
  std::string ObserverProfile::*answer;
  bool blank_row_after;
};

const Question IDENTITY_QUESTIONS[] = {
    {"Your name = ", ADDRESS_WIDTH, &ObserverProfile::observer_name, true},
    {"Your QUELM observer I.D. = ", WORD_FIELD, &ObserverProfile::observer_id, true},
    {"Address (line 1 of 3) = ", ADDRESS_WIDTH, &ObserverProfile::address1, false},
    {"Address (line 2 of 3) = ", ADDRESS_WIDTH, &ObserverProfile::address2, false},
    {"Address (line 3 of 3) = ", ADDRESS_WIDTH, &ObserverProfile::address3, false},
    {"e-mail address = ", ADDRESS_WIDTH, &ObserverProfile::email, false},
};
constexpr int QUESTIONS = static_cast<int>(std::size(IDENTITY_QUESTIONS));
const Question& ID_QUESTION = IDENTITY_QUESTIONS[1];

// Upper-cased and always exactly four characters, filled up with blanks. Nothing when the
// typed I.D. is not letters and digits, is longer than four (it is never cut) or is empty (four
// blanks name no observer in the reports).
std::optional<std::string> observer_id_from(std::string_view answer) {
  std::string id = upper_case(trim(answer));
  if (!names_an_observer(id) || id.size() > OBSERVER_ID_LENGTH) {
    return std::nullopt;
  }
  id.resize(OBSERVER_ID_LENGTH, ' ');
  return id;
}

// The status line (row 22) on the questionnaire's screen, which is all one window.
void show_on_status_line(Console& console, std::string_view message, bool refused) {
  Screen& screen = console.screen;
  const int row = screen.cursor_row();
  const int column = screen.cursor_column();
  if (refused) {
    refuse(console, message);
  } else {
    show_status(console, message);
  }
  screen.set_full_window();
  screen.locate(row, column);
}

// The first screen: the identity, then the information lines. Up goes back one answer (the
// answers shown stay, and Enter takes them again); Up at the first question only rings the
// bell. Esc at a question of the identity abandons the questionnaire; at an information line it
// ends the list.
class FirstScreen {
 public:
  FirstScreen(Console& console, ObserverProfile& profile) : console_(console), profile_(profile) {}

  // False when the observer pressed Esc at a question of the identity.
  bool ask() {
    Screen& screen = console_.screen;
    screen.clear();
    screen.new_line();
    next_row_ = screen.cursor_row();
    int question = 0;
    for (;;) {
      if (question < QUESTIONS) {
        const std::optional<int> next = ask_question(question);
        if (!next) return false;
        question = *next;
      } else if (ask_info_lines()) {
        return true;
      } else {
        question = QUESTIONS - 1;  // Up at the first information line
      }
    }
  }

 private:
  // The field of a question, or of an information line, with its answer so far shown.
  void place(int& row, std::string_view prompt) {
    Screen& screen = console_.screen;
    if (row == 0) {
      screen.locate(next_row_, 1);
      screen.write(prompt);
      row = next_row_;
    } else {
      screen.locate(row, static_cast<int>(prompt.size()) + 1);
    }
  }

  // The question to ask next, or nothing after Esc.
  std::optional<int> ask_question(int index) {
    const Question& question = IDENTITY_QUESTIONS[index];
    place(rows_[static_cast<std::size_t>(index)], question.prompt);
    const EditResult answer = edit_field(console_, question.edit_arg);
    if (answer.end == EditEnd::ESC) return std::nullopt;
    if (answer.end == EditEnd::UP) {
      if (index == 0) console_.screen.bell();
      return std::max(index - 1, 0);
    }
    if (&question == &ID_QUESTION) {
      // The word field hands back the first word only: the I.D. is judged by the whole row
      // after the prompt, so that "A B" is refused instead of silently becoming "A".
      const int row = rows_[static_cast<std::size_t>(index)];
      const std::string typed =
          console_.screen.row_text(row, static_cast<int>(question.prompt.size()) + 1);
      const std::optional<std::string> id = observer_id_from(typed);
      if (!id) {
        show_on_status_line(console_, "Invalid I.D.!", true);
        return index;
      }
      show_on_status_line(console_, " ", false);
      profile_.*question.answer = *id;
    } else {
      profile_.*question.answer = trim(answer.text);
    }
    if (index == answered_) {  // answered for the first time: the next question goes below
      if (question.blank_row_after) console_.screen.new_line();
      next_row_ = console_.screen.cursor_row();
      answered_ = index + 1;
    }
    return index + 1;
  }

  // Up to ten lines, each at the start of its row; an answer shorter than two characters ends
  // the list. False when Up went back from the first line.
  bool ask_info_lines() {
    Screen& screen = console_.screen;
    if (info_row_ == 0) {
      screen.locate(next_row_, 1);
      screen.write_line("Please enter any additional information which");
      screen.write_line("you wish included in your reports:");
      info_row_ = screen.cursor_row();
    }
    int line = 0;
    for (;;) {
      screen.locate(info_row_ + line, 1);
      const EditResult answer = edit_field(console_, INFO_WIDTH);
      if (answer.end == EditEnd::UP) {
        if (line == 0) return false;
        --line;
        continue;
      }
      std::string text = trim(answer.text);
      if (answer.end == EditEnd::ESC || text.size() < 2) break;
      profile_.info_lines[static_cast<std::size_t>(line)] = std::move(text);
      ++line;
      if (line == MAX_INFO_LINES) break;
    }
    profile_.NINFO = line;
    // Lines typed below the one that ended the list, before going back, are not kept: blank
    // them, so the screen shows what is kept.
    const int end_row = screen.cursor_row();
    for (int row = end_row; row <= last_info_row_; ++row) {
      screen.locate(row, 1);
      screen.write(std::string(Screen::COLUMNS - 1, ' '));
    }
    last_info_row_ = std::max(last_info_row_, end_row - 1);
    screen.locate(end_row, 1);
    return true;
  }

  Console& console_;
  ObserverProfile& profile_;
  std::array<int, QUESTIONS> rows_{};  // each question's row once asked
  int answered_ = 0;                   // the questions answered so far, counted from the first
  int next_row_ = 0;                   // where the next question not yet asked goes
  int info_row_ = 0;                   // the first information line's row
  int last_info_row_ = 0;
};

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
    const std::string answer = upper_case(trim(typed.text));
    const bool up = typed.end == EditEnd::UP;
    if (!up && answer.empty()) return;
    if (!up && answer == "REMARK") continue;  // the remark always comes last by itself
    // Up names no field: "Invalid field!", as for any other answer that names none.
    const auto code = up ? std::nullopt : field_for_keyword(answer);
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
      // Only "N" turns substitution off; Esc and Up leave it on.
      const EditResult answer = ask_yes_no(console);
      observer.numeric_substitution = answer.end == EditEnd::ACCEPTED ? answer.text : "Y";
    }
  }
}

}  // namespace

bool run_profile_questionnaire(Console& console, ObserverSettings& observer) {
  ReplaceFile file = create_profile_file();
  try {
    ObserverProfile& profile = observer.profile;
    if (!FirstScreen(console, profile).ask()) {
      discard_profile_file(file);
      return false;
    }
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
  return true;
}

}  // namespace spotentry
