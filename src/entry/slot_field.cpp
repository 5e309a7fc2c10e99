#include "entry/slot_field.h"

#include <algorithm>
#include <cstdint>

#include "common/text.h"
#include "console/field_editor.h"
#include "console/prompts.h"
#include "entry/count_checks.h"
#include "entry/entry_screen.h"
#include "format/rules.h"

namespace spotentry {

namespace {

// Writes the text on the given row from the column and ends the line. The text is cut at
// column 80 so that it never runs onto the row below, which holds the remark.
void write_on_row(Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  const auto room = static_cast<std::size_t>(Screen::COLUMNS - column + 1);
  screen.write(text.substr(0, room));
  screen.new_line();
}

FieldOutcome take_seeing(Console& console, const ObserverSettings& observer, DayRecord& record,
                         const EditResult& answer, int row, int column) {
  Screen& screen = console.screen;
  const std::string& text = answer.text;
  if (answer.end == EditEnd::ESC) {
    // Esc is a key, not a seeing: the field counts as left empty, and the field's cells show
    // what the record now holds.
    record.seeing = fit_seeing(substitute_seeing("", observer.numeric_substitution));
    write_on_row(screen, row, column, record.seeing);
    return FieldOutcome::next;
  }
  const std::string seeing = substitute_seeing(text, observer.numeric_substitution);
  write_on_row(screen, row, column, seeing);
  record.seeing = fit_seeing(seeing);
  if (seeing.size() > static_cast<std::size_t>(SEEING_WIDTH)) {
    // The rest of what was typed is blanked, in the field's own cells.
    write_on_row(screen, row, column, record.seeing + std::string(SLOT_CELLS - SEEING_WIDTH, ' '));
  }
  return FieldOutcome::next;
}

// The time, or nothing when it is refused (the four characters are shown either way).
bool take_time(Screen& screen, DayRecord& record, std::string_view text, int row, int column) {
  const auto four = four_character_time(text);
  if (!four) return false;
  write_on_row(screen, row, column, *four);
  if (!is_time_of_day(*four)) return false;
  record.ut = *four;
  return true;
}

// An empty total that follows the counts it sums is their sum: W = 10g + s, g = ng + sg,
// s = ns + ss. Nothing when those are not all given, or when the sum has no 16-bit value.
std::optional<std::int16_t> worked_out_sum(const DayRecord& r, FieldCode code) {
  long sum = -1;
  if (code == FieldCode::W && r.g >= 0 && r.s >= 0) sum = 10L * r.g + r.s;
  if (code == FieldCode::G && r.ng >= 0 && r.sg >= 0) sum = long{r.ng} + r.sg;
  if (code == FieldCode::S && r.ns >= 0 && r.ss >= 0) sum = long{r.ns} + r.ss;
  if (sum < 0 || sum > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(sum);
}

enum class CountTaken { TAKEN, NOT_A_NUMBER, OUT_OF_RANGE };

// A count typed is a whole number from 0 up, rounded. An empty G, S or W is 0 and an empty
// hemisphere count "not given", unless the empty total
// is worked out from the counts before it (then shown in the field).
CountTaken take_count(Console& console, DayRecord& record, FieldCode code, std::string_view text,
                      int row, int column) {
  std::int16_t value = 0;
  if (text.empty()) {
    if (const auto sum = worked_out_sum(record, code)) {
      value = *sum;
      write_on_row(console.screen, row, column, std::to_string(value));
    } else if (is_hemisphere_count(code)) {
      value = NOT_GIVEN;
    }
  } else {
    if (!is_number_text(text)) return CountTaken::NOT_A_NUMBER;
    const auto number = read_integer(text);
    if (!number) return CountTaken::OUT_OF_RANGE;
    // Below zero a count means "not given", which only an empty field may say.
    if (*number < 0) return CountTaken::NOT_A_NUMBER;
    value = *number;
  }
  record.*count_of(code) = value;
  check_counts_of(console, record, code);
  return CountTaken::TAKEN;
}

}  // namespace

std::int16_t DayRecord::*count_of(FieldCode code) {
  switch (code) {
    case FieldCode::G:
      return &DayRecord::g;
    case FieldCode::S:
      return &DayRecord::s;
    case FieldCode::W:
      return &DayRecord::w;
    case FieldCode::NG:
      return &DayRecord::ng;
    case FieldCode::SG:
      return &DayRecord::sg;
    case FieldCode::NS:
      return &DayRecord::ns;
    case FieldCode::SS:
      return &DayRecord::ss;
    default:
      return nullptr;
  }
}

bool is_hemisphere_count(FieldCode code) {
  return code == FieldCode::NG || code == FieldCode::SG || code == FieldCode::NS ||
         code == FieldCode::SS;
}

bool has_slot_field(FieldCode code) {
  const auto value = static_cast<int>(code);
  return value >= static_cast<int>(FieldCode::SEE) && value <= static_cast<int>(FieldCode::OTHER);
}

std::string substitute_seeing(std::string_view typed, std::string_view numeric_substitution) {
  if (numeric_substitution == "N") return std::string(typed);
  if (typed.empty()) return SEEING_NOT_GIVEN;
  if (typed == "0") return "E";
  if (typed == "1") return "G";
  if (typed == "2") return "F";
  if (typed == "3") return "P";
  if (typed == "4") return "B";
  return std::string(typed);
}

std::string fit_seeing(std::string_view seeing) {
  std::string fitted(seeing.substr(0, SEEING_WIDTH));
  fitted.resize(SEEING_WIDTH, ' ');
  return fitted;
}

std::optional<std::string> four_character_time(std::string_view typed) {
  if (typed.size() == 3) return std::string("0").append(typed);
  if (typed.size() == 4) return std::string(typed);
  return std::nullopt;
}

FieldOutcome enter_slot_field(Console& console, const ObserverSettings& observer, DayRecord& record,
                              int slot) {
  Screen& screen = console.screen;
  const FieldCode code = observer.profile.field_order.slot(slot);
  const int row = screen.cursor_row();
  const int column = entry_column(slot);

  for (;;) {
    screen.locate(row, column);
    const EditResult answer = edit_word_field(console, SLOT_CELLS);
    const auto count = count_of(code);
    if (answer.end == EditEnd::UP) {
      if (count) record.*count = NOT_GIVEN;
      return FieldOutcome::back;
    }

    switch (code) {
      case FieldCode::SEE:
        return take_seeing(console, observer, record, answer, row, column);
      case FieldCode::UT:
        // Esc is no time: it is refused as a bad one is.
        if (answer.end == EditEnd::ACCEPTED &&
            take_time(screen, record, answer.text, row, column)) {
          return FieldOutcome::next;
        }
        screen.locate(row, column);
        refuse(console, "Invalid U.T.!");
        break;  // edited again from what it shows
      case FieldCode::OTHER:
        return FieldOutcome::next;  // its value is not kept
      default:
        if (!count) return FieldOutcome::next;
        // Esc gives the count 0.
        switch (take_count(console, record, code, answer.end == EditEnd::ESC ? "0" : answer.text,
                           row, column)) {
          case CountTaken::TAKEN:
            return FieldOutcome::next;
          case CountTaken::NOT_A_NUMBER:
            screen.locate(row, column);
            refuse(console, "Invalid count!");
            break;
          case CountTaken::OUT_OF_RANGE:
            screen.locate(row, column);
            refuse(console, "Count out of range!");
            break;
        }
        break;
    }
  }
}

}  // namespace spotentry
