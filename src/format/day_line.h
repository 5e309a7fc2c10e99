// The report line of one day, both ways: the table of its pieces, the writer the entry screen
// appends with and the reader the report commands and the interactive run read it back with.
// Fixed columns, whatever order the fields were keyed in; a count too wide for its column pushes
// the rest of the line right through the "%" form of a wide number, a count not given is the dash
// piece, and an empty universal time is three blanks (every later piece four columns further left).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "format/day_record.h"

namespace spotentry {

// What a day line holds, as read back: its texts are views into the line read, valid while it
// is. A count not given (the dash piece, or a negative number such as the -1 written for a Wolf
// number not given) is empty.
struct DayLineValues {
  int day = 0;
  std::string_view seeing;             // the five characters of the seeing piece
  std::optional<std::string_view> ut;  // four digits as written; empty when the piece is blank
  std::optional<int> g, s, w, ng, sg, ns, ss;
  std::string_view observer;  // the four characters of the identifier, blanks kept
  // The line stops inside the observer piece, after all its counts: the day is read from them,
  // with a warning. The identifier is kept only when its four columns are all there.
  bool observer_cut = false;
  std::string_view remark;  // the text after "| ", without the leading blank
};

// A number piece as a template of format_number: blanks, a run of '#' positions, blanks.
struct NumberPiece {
  std::string_view form;

  constexpr std::size_t lead() const { return form.find('#'); }
  constexpr std::size_t positions() const { return form.find_last_of('#') + 1 - lead(); }
  constexpr std::size_t trail() const { return form.size() - form.find_last_of('#') - 1; }
};

// One of the seven count pieces, where the day record and the values read keep it.
struct CountPiece {
  const char* name;  // as a reason names it
  NumberPiece number;
  // The Wolf number is always written as a number: one not given shows as -1.
  bool dash_when_not_given;
  std::int16_t DayRecord::*in_record;
  std::optional<int> DayLineValues::*in_values;
};

// The pieces in the order of the line: the day, a blank, the seeing, two blanks, the time and a
// blank, the seven counts, the observer between bars, a blank and the remark.
inline constexpr NumberPiece DAY_PIECE{"  ##  "};
inline constexpr std::string_view BEFORE_SEEING = " ";
inline constexpr std::string_view BEFORE_TIME = "  ";
inline constexpr std::size_t TIME_WIDTH = 4;
inline constexpr std::string_view AFTER_TIME = " ";
inline constexpr std::string_view DASH_PIECE = "    - ";
inline constexpr std::array<CountPiece, 7> COUNT_PIECES{{
    {"group count", {"  ### "}, true, &DayRecord::g, &DayLineValues::g},
    {"spot count", {" #### "}, true, &DayRecord::s, &DayLineValues::s},
    {"Wolf number", {"##### "}, false, &DayRecord::w, &DayLineValues::w},
    {"northern groups", {" #### "}, true, &DayRecord::ng, &DayLineValues::ng},
    {"southern groups", {" #### "}, true, &DayRecord::sg, &DayLineValues::sg},
    {"northern spots", {" #### "}, true, &DayRecord::ns, &DayLineValues::ns},
    {"southern spots", {" #### "}, true, &DayRecord::ss, &DayLineValues::ss},
}};
inline constexpr std::string_view OBSERVER_OPEN = "| ";
inline constexpr std::size_t OBSERVER_WIDTH = 4;
inline constexpr std::string_view OBSERVER_CLOSE = " |";
inline constexpr std::string_view BEFORE_REMARK = " ";

// What a report command says of a day line whose observer piece is cut off.
inline constexpr std::string_view OBSERVER_CUT_NOTE =
    "the line stops short in the observer piece; the day is read from its counts";

// The whole line, CR LF included.
std::string format_day_line(const DayRecord& record, std::string_view observer_id);

// Fills `values` from `text`, the line without its line end. When the text is no day line,
// returns false and says why in `reason`. A line cut after its last count, or inside its
// observer piece, is a day line with `observer_cut` set; one cut inside its counts is none.
bool read_day_line(std::string_view text, DayLineValues& values, std::string& reason);
// The same, always walking the line piece by piece: what read_day_line falls back to when a
// line is not in its usual columns, and the reading its quick path must agree with.
bool read_day_line_piece_by_piece(std::string_view text, DayLineValues& values,
                                  std::string& reason);

// The line read back as the entry screen keeps a day, with the line's identifier, so that
// format_day_line writes the same line again (a negative count means "not given" and comes back
// as -1). A day or count beyond the 16 bits of the record, which only a hand edit writes, makes
// it no day record: false, with the reason. So does a line cut in its observer piece, which
// could not be written again as it stands.
bool read_day_record(std::string_view text, DayRecord& record, std::string& observer_id,
                     std::string& reason);

}  // namespace spotentry
