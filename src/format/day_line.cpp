#include "format/day_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "common/text.h"

namespace spotentry {

namespace {

// More digits than a count of the program ever has; keeps the value within an int.
constexpr std::size_t MAX_DIGITS = 9;

// A number piece's widths, worked out from the table once.
struct PieceWidths {
  std::size_t lead;
  std::size_t positions;
  std::size_t trail;
};

constexpr PieceWidths widths_of(const NumberPiece& piece) {
  return {piece.lead(), piece.positions(), piece.trail()};
}

constexpr PieceWidths DAY_WIDTHS = widths_of(DAY_PIECE);
constexpr std::array<PieceWidths, COUNT_PIECES.size()> COUNT_WIDTHS = [] {
  std::array<PieceWidths, COUNT_PIECES.size()> widths{};
  for (std::size_t i = 0; i < COUNT_PIECES.size(); ++i)
    widths[i] = widths_of(COUNT_PIECES[i].number);
  return widths;
}();

// "-" and digits, the whole text; false when it is not such a number.
inline bool whole_number(std::string_view text, int& value) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > MAX_DIGITS) return false;
  int digits = 0;
  for (const char c : text) {
    if (!is_digit(c)) return false;
    digits = digits * 10 + (c - '0');
  }
  value = negative ? -digits : digits;
  return true;
}

bool all_blanks(std::string_view text) {
  for (const char c : text) {
    if (c != ' ') return false;
  }
  return true;
}

// What was typed in a number's positions: the field without the blanks before it.
inline std::string_view typed_in(std::string_view field) {
  std::size_t first = 0;
  while (first < field.size() && field[first] == ' ') ++first;
  return {field.data() + first, field.size() - first};
}

// The number right-aligned in a piece's positions; false for blanks only or no number.
inline bool field_number(std::string_view field, int& value) {
  const std::string_view typed = typed_in(field);
  return !typed.empty() && whole_number(typed, value);
}

// The remark is what follows the observer piece: the blank before it, and the remark, which is
// empty or a blank and the text. A line whose trailing blanks were trimmed by an editor still
// reads.
std::string_view remark_in(std::string_view rest) {
  if (rest.starts_with(BEFORE_REMARK)) rest.remove_prefix(BEFORE_REMARK.size());
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return rest;
}

// Walks the line piece by piece, each a view into the line; a failure remembers whether the
// line simply stopped.
class Pieces {
 public:
  explicit Pieces(std::string_view text) : text_(text) {}

  bool ran_out() const { return ran_out_; }

  bool blanks(std::size_t count) {
    if (!room_for(count)) return false;
    if (!all_blanks(text_.substr(pos_, count))) return false;
    pos_ += count;
    return true;
  }

  // The next `count` bytes, whatever they are.
  bool bytes(std::size_t count, std::string_view& run) {
    if (!room_for(count)) return false;
    run = text_.substr(pos_, count);
    pos_ += count;
    return true;
  }

  bool literal(std::string_view expected) {
    if (!room_for(expected.size())) return false;
    if (text_.substr(pos_, expected.size()) != expected) return false;
    pos_ += expected.size();
    return true;
  }

  bool next_is(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  // The text of the number piece that was not a number, when that is why reading stopped.
  std::string_view not_a_number() const { return not_a_number_; }

  // A number laid into its piece, in its normal width or in the "%" form.
  bool number(const PieceWidths& piece, int& value, bool may_end = false) {
    if (!blanks(piece.lead)) return false;
    if (next_is('%')) {
      ++pos_;
      const std::size_t end = text_.find(' ', pos_);
      if (end == std::string_view::npos) {
        ran_out_ = true;
        return false;
      }
      const bool read = whole_number(text_.substr(pos_, end - pos_), value);
      pos_ = end;
      if (!read) return false;
    } else {
      std::string_view field;
      if (!bytes(piece.positions, field)) return false;
      if (!field_number(field, value)) {
        // A letter typed for a digit ("3O") is named as such, not as a shifted column.
        const std::string_view typed = typed_in(field);
        if (std::any_of(typed.begin(), typed.end(),
                        [](char c) { return !is_digit(c) && c != '-' && c != ' '; })) {
          not_a_number_ = typed;
        }
        return false;
      }
    }
    if (may_end && text_.size() - pos_ < piece.trail) return blanks(text_.size() - pos_);
    return blanks(piece.trail);
  }

  // A count piece: the dash piece gives "not given", and so does a negative number. With
  // `may_end`, the line may stop where the piece's trailing blanks stand.
  bool count(const PieceWidths& piece, std::optional<int>& count, bool may_end = false) {
    const std::string_view rest = text_.substr(pos_);
    if (rest.starts_with(DASH_PIECE) ||
        (may_end && rest == DASH_PIECE.substr(0, DASH_PIECE.find('-') + 1))) {
      pos_ += std::min(rest.size(), DASH_PIECE.size());
      count.reset();
      return true;
    }
    int value = 0;
    if (!number(piece, value, may_end)) return false;
    if (value < 0) {
      count.reset();
    } else {
      count = value;
    }
    return true;
  }

  std::string_view peek_rest() const { return text_.substr(pos_); }

  std::string_view rest() {
    const std::string_view run = text_.substr(pos_);
    pos_ = text_.size();
    return run;
  }

 private:
  // Whether `count` more bytes stand in the line; when not, the piece that needed them ran out.
  bool room_for(std::size_t count) {
    if (text_.size() - pos_ >= count) return true;
    ran_out_ = true;
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool ran_out_ = false;
  std::string_view not_a_number_;
};

bool fail(const Pieces& pieces, std::string_view piece, std::string& reason) {
  if (pieces.ran_out()) {
    reason = "the line stops short in the " + std::string(piece);
  } else if (!pieces.not_a_number().empty()) {
    reason =
        "the " + std::string(piece) + " " + std::string(pieces.not_a_number()) + " is not a number";
  } else {
    reason = "the " + std::string(piece) + " is out of its columns";
  }
  return false;
}

// Whether `rest`, what follows the counts, is the start of an observer piece that the line cut
// off: the bar, the identifier and the closing bar as far as they go, and no further.
bool observer_cut_off(std::string_view rest) {
  const std::size_t id_end = OBSERVER_OPEN.size() + OBSERVER_WIDTH;
  if (rest.size() >= id_end + OBSERVER_CLOSE.size()) return false;
  if (rest.size() <= OBSERVER_OPEN.size()) return OBSERVER_OPEN.starts_with(rest);
  if (!rest.starts_with(OBSERVER_OPEN)) return false;
  return rest.size() <= id_end || OBSERVER_CLOSE.starts_with(rest.substr(id_end));
}

std::optional<std::int16_t> as_16_bits(int value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

// The line the program nearly always writes, as a template worked out from the table (so the
// format keeps one home): every count in its own columns (no "%" form) and the observer piece
// whole. Each byte of it is either fixed (a blank or a bar that must stand there) or part of a
// value. A blank time moves every piece after it TIME_WIDTH columns left: a second template.
struct ColumnTemplate {
  static constexpr std::size_t MOST = 80;
  std::array<char, MOST> bytes{};  // what stands where `fixed` is all ones
  std::array<char, MOST> fixed{};
  std::size_t size = 0;
  std::size_t counts_at = 0;
  std::size_t observer_at = 0;

  constexpr void must(std::string_view text) {
    for (const char c : text) {
      bytes[size] = c;
      fixed[size++] = static_cast<char>(0xff);
    }
  }
  constexpr void blanks(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) must(" ");
  }
  constexpr void value(std::size_t width) { size += width; }
  constexpr void number(const PieceWidths& piece) {
    blanks(piece.lead);
    value(piece.positions);
    blanks(piece.trail);
  }
};

constexpr std::size_t SEEING_AT = DAY_PIECE.form.size() + BEFORE_SEEING.size();
constexpr std::size_t TIME_AT = SEEING_AT + SEEING_WIDTH + BEFORE_TIME.size();

constexpr ColumnTemplate column_template(bool time_given) {
  ColumnTemplate line;
  line.number(DAY_WIDTHS);
  line.must(BEFORE_SEEING);
  line.value(SEEING_WIDTH);
  line.must(BEFORE_TIME);
  if (time_given) line.value(TIME_WIDTH);
  line.must(AFTER_TIME);
  line.counts_at = line.size;
  for (const PieceWidths& piece : COUNT_WIDTHS) line.number(piece);
  line.observer_at = line.size;
  line.must(OBSERVER_OPEN);
  line.value(OBSERVER_WIDTH);
  line.must(OBSERVER_CLOSE);
  return line;
}

constexpr ColumnTemplate WITH_TIME = column_template(true);
constexpr ColumnTemplate WITHOUT_TIME = column_template(false);
static_assert(std::all_of(COUNT_PIECES.begin(), COUNT_PIECES.end(),
                          [](const CountPiece& piece) {
                            return piece.number.form.size() == DASH_PIECE.size();
                          }),
              "the dash piece keeps the columns of the count it stands for");
static_assert(WITHOUT_TIME.size >= sizeof(std::uint64_t));

std::uint64_t eight_bytes(const char* at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// A template as words of eight bytes, worked out at compile time, so that comparing a line with
// it takes a few instructions a word: what the fixed bytes of each word must be, which bytes of
// it are fixed, and where it starts (the last word overlaps the one before).
template <const ColumnTemplate& LINE>
struct TemplateWords {
  static constexpr std::size_t WORD = sizeof(std::uint64_t);
  static constexpr std::size_t COUNT = (LINE.size + WORD - 1) / WORD;
  std::array<std::uint64_t, COUNT> bytes{}, fixed{};
  std::array<std::size_t, COUNT> at{};

  constexpr TemplateWords() {
    for (std::size_t word = 0; word < COUNT; ++word) {
      at[word] = std::min(word * WORD, LINE.size - WORD);
      for (std::size_t i = 0; i < WORD; ++i) {
        // As eight_bytes reads them: the first byte lowest on a little-endian machine.
        const std::size_t shift =
            8 * (std::endian::native == std::endian::little ? i : WORD - 1 - i);
        bytes[word] |= std::uint64_t{static_cast<unsigned char>(LINE.bytes[at[word] + i])} << shift;
        fixed[word] |= std::uint64_t{static_cast<unsigned char>(LINE.fixed[at[word] + i])} << shift;
      }
    }
  }
};

// Whether every fixed byte of the template stands in `text` (at least LINE.size bytes long).
template <const ColumnTemplate& LINE>
bool fixed_bytes_stand(const char* text) {
  static constexpr TemplateWords<LINE> WORDS;
  std::uint64_t differ = 0;
  for (std::size_t word = 0; word < WORDS.COUNT; ++word) {
    differ |= (eight_bytes(text + WORDS.at[word]) ^ WORDS.bytes[word]) & WORDS.fixed[word];
  }
  return differ == 0;
}

// Count piece I in its own columns at `piece`. Its widths are known here, so that the reading
// of its few positions is laid out in full.
template <std::size_t I>
bool count_in_columns(const char* piece, DayLineValues& values) {
  constexpr PieceWidths WIDTHS = COUNT_WIDTHS[I];
  std::optional<int>& count = values.*COUNT_PIECES[I].in_values;
  int value = 0;
  if (std::memcmp(piece, DASH_PIECE.data(), DASH_PIECE.size()) == 0) {
    count.reset();
  } else if (field_number({piece + WIDTHS.lead, WIDTHS.positions}, value)) {
    count = value < 0 ? std::nullopt : std::optional<int>(value);
  } else {
    return false;
  }
  return true;
}

template <std::size_t... I>
bool counts_in_columns(const char* counts, DayLineValues& values, std::index_sequence<I...>) {
  return (count_in_columns<I>(counts + I * DASH_PIECE.size(), values) && ...);
}

// Reads a line laid out as LINE, each piece at its known offset, to the same values the walk
// piece by piece gives; false for any other line, which the walk then reads.
template <const ColumnTemplate& LINE>
bool read_in_columns(std::string_view text, DayLineValues& values) {
  const char* at = text.data();
  if (text.size() < LINE.size || !fixed_bytes_stand<LINE>(at)) return false;

  if (!field_number({at + DAY_WIDTHS.lead, DAY_WIDTHS.positions}, values.day)) return false;
  values.seeing = {at + SEEING_AT, SEEING_WIDTH};
  if constexpr (&LINE == &WITH_TIME) {
    const std::string_view ut(at + TIME_AT, TIME_WIDTH);
    for (const char c : ut) {
      if (!is_digit(c)) return false;
    }
    values.ut = ut;
  } else {
    values.ut.reset();
  }

  if (!counts_in_columns(at + LINE.counts_at, values,
                         std::make_index_sequence<COUNT_PIECES.size()>())) {
    return false;
  }

  values.observer = {at + LINE.observer_at + OBSERVER_OPEN.size(), OBSERVER_WIDTH};
  values.observer_cut = false;
  values.remark = remark_in(text.substr(LINE.size));
  return true;
}

// The line in its usual columns, with or without its time (a blank where the time's first
// digit stands), read by its template.
bool read_in_columns(std::string_view text, DayLineValues& values) {
  if (text.size() <= TIME_AT) return false;
  return text[TIME_AT] == ' ' ? read_in_columns<WITHOUT_TIME>(text, values)
                              : read_in_columns<WITH_TIME>(text, values);
}

}  // namespace

std::string format_day_line(const DayRecord& record, std::string_view observer_id) {
  std::string line;
  line.reserve(96 + record.remark.size());
  line += format_number(record.day, DAY_PIECE.form);
  line += BEFORE_SEEING;
  line += record.seeing;
  line += BEFORE_TIME;
  line += record.ut;
  line += AFTER_TIME;
  for (const CountPiece& piece : COUNT_PIECES) {
    const std::int16_t count = record.*piece.in_record;
    line += count < 0 && piece.dash_when_not_given ? std::string(DASH_PIECE)
                                                   : format_number(count, piece.number.form);
  }
  line += OBSERVER_OPEN;
  line += observer_id;
  line += OBSERVER_CLOSE;
  line += BEFORE_REMARK;
  line += record.remark;
  line += LINE_END;
  return line;
}

bool read_day_line(std::string_view text, DayLineValues& values, std::string& reason) {
  return read_in_columns(text, values) || read_day_line_piece_by_piece(text, values, reason);
}

bool read_day_line_piece_by_piece(std::string_view text, DayLineValues& values,
                                  std::string& reason) {
  if (text.empty()) {
    reason = "an empty line";
    return false;
  }
  Pieces pieces(text);
  if (!pieces.number(DAY_WIDTHS, values.day)) {
    reason = "neither a header line nor a day line";
    return false;
  }

  if (!pieces.literal(BEFORE_SEEING) || !pieces.bytes(SEEING_WIDTH, values.seeing)) {
    return fail(pieces, "seeing", reason);
  }

  // Given, the time is four digits between its blanks; not given, three blanks stand in its
  // place.
  if (!pieces.literal(BEFORE_TIME)) return fail(pieces, "universal time", reason);
  if (pieces.next_is(' ')) {
    pieces.literal(AFTER_TIME);
    values.ut.reset();
  } else {
    std::string_view ut;
    if (!pieces.bytes(TIME_WIDTH, ut) || !std::all_of(ut.begin(), ut.end(), is_digit) ||
        !pieces.literal(AFTER_TIME)) {
      return fail(pieces, "universal time", reason);
    }
    values.ut = ut;
  }

  for (std::size_t i = 0; i < COUNT_PIECES.size(); ++i) {
    const bool last = i + 1 == COUNT_PIECES.size();
    if (!pieces.count(COUNT_WIDTHS[i], values.*COUNT_PIECES[i].in_values, last)) {
      return fail(pieces, COUNT_PIECES[i].name, reason);
    }
  }

  values.observer_cut = false;
  if (const std::string_view rest = pieces.peek_rest(); observer_cut_off(rest)) {
    const std::size_t id_end = OBSERVER_OPEN.size() + OBSERVER_WIDTH;
    values.observer = rest.size() >= id_end ? rest.substr(OBSERVER_OPEN.size(), OBSERVER_WIDTH)
                                            : std::string_view();
    values.observer_cut = true;
    values.remark = {};
    return true;
  }
  if (!pieces.literal(OBSERVER_OPEN) || !pieces.bytes(OBSERVER_WIDTH, values.observer) ||
      !pieces.literal(OBSERVER_CLOSE)) {
    return fail(pieces, "observer piece", reason);
  }

  values.remark = remark_in(pieces.rest());
  return true;
}

bool read_day_record(std::string_view text, DayRecord& record, std::string& observer_id,
                     std::string& reason) {
  DayLineValues values;
  if (!read_day_line(text, values, reason)) return false;
  if (values.observer_cut) {
    reason = "the line stops short in the observer piece";
    return false;
  }
  const std::optional<std::int16_t> day = as_16_bits(values.day);
  if (!day) {
    reason = "the day is too large for a day of the entry screen";
    return false;
  }
  DayRecord read;
  read.day = *day;
  read.seeing = values.seeing;
  read.ut = values.ut.value_or("");
  for (const CountPiece& piece : COUNT_PIECES) {
    const std::optional<int>& count = values.*piece.in_values;
    if (!count) continue;  // the record's start-of-day value is "not given"
    const std::optional<std::int16_t> fits = as_16_bits(*count);
    if (!fits) {
      reason = "the " + std::string(piece.name) + " is too large for the entry screen";
      return false;
    }
    read.*piece.in_record = *fits;
  }
  // The record keeps the remark with the blank that stands before its text.
  read.remark = values.remark.empty() ? "" : " " + std::string(values.remark);
  record = std::move(read);
  observer_id = values.observer;
  return true;
}

}  // namespace spotentry
