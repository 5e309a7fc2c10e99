#include "format/day_line.h"

#include <limits>

#include "common/text.h"

namespace spotentry {

namespace {

// More digits than a count of the program ever has; keeps the value within an int.
constexpr std::size_t MAX_DIGITS = 9;

// "-" and digits, the whole text; the value, or nothing when it is not such a number.
std::optional<int> whole_number(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > MAX_DIGITS) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Walks the line piece by piece; a failure remembers whether the line simply stopped.
class Pieces {
 public:
  explicit Pieces(std::string_view text) : text_(text) {}

  bool ran_out() const { return ran_out_; }

  bool blanks(std::size_t count) {
    const std::string_view run = take(count);
    return run.size() == count && run.find_first_not_of(' ') == std::string_view::npos;
  }

  // The next `count` bytes, whatever they are.
  std::optional<std::string_view> bytes(std::size_t count) {
    const std::string_view run = take(count);
    if (run.size() != count) return std::nullopt;
    return run;
  }

  bool literal(std::string_view expected) {
    const std::string_view run = take(expected.size());
    return run == expected;
  }

  bool next_is(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  // A number laid into its piece, in its normal width or in the "%" form.
  std::optional<int> number(const NumberPiece& piece) {
    if (!blanks(piece.lead())) return std::nullopt;
    std::optional<int> value;
    if (next_is('%')) {
      ++pos_;
      const std::size_t end = text_.find(' ', pos_);
      if (end == std::string_view::npos) {
        ran_out_ = true;
        return std::nullopt;
      }
      value = whole_number(text_.substr(pos_, end - pos_));
      pos_ = end;
    } else {
      const std::optional<std::string_view> field = bytes(piece.positions());
      if (!field) return std::nullopt;
      const std::size_t first = field->find_first_not_of(' ');
      if (first == std::string_view::npos) return std::nullopt;
      value = whole_number(field->substr(first));
    }
    if (!value || !blanks(piece.trail())) return std::nullopt;
    return value;
  }

  // A count piece: the dash piece gives "not given", and so does a negative number.
  bool count(const NumberPiece& piece, std::optional<int>& count) {
    if (text_.substr(pos_, DASH_PIECE.size()) == DASH_PIECE) {
      pos_ += DASH_PIECE.size();
      count.reset();
      return true;
    }
    const std::optional<int> value = number(piece);
    if (!value) return false;
    count = *value < 0 ? std::nullopt : value;
    return true;
  }

  std::string_view rest() {
    const std::string_view run = text_.substr(pos_);
    pos_ = text_.size();
    return run;
  }

 private:
  std::string_view take(std::size_t count) {
    const std::string_view run = text_.substr(pos_, count);
    pos_ += run.size();
    if (run.size() < count) ran_out_ = true;
    return run;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool ran_out_ = false;
};

bool fail(const Pieces& pieces, std::string_view piece, std::string& reason) {
  reason = pieces.ran_out() ? "the line stops short in the " + std::string(piece)
                            : "the " + std::string(piece) + " is out of its columns";
  return false;
}

std::optional<std::int16_t> as_16_bits(int value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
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
  if (text.empty()) {
    reason = "an empty line";
    return false;
  }
  Pieces pieces(text);
  const std::optional<int> day_number = pieces.number(DAY_PIECE);
  if (!day_number) {
    reason = "neither a header line nor a day line";
    return false;
  }
  values.day = *day_number;

  std::optional<std::string_view> seeing;
  if (!pieces.literal(BEFORE_SEEING) || !(seeing = pieces.bytes(SEEING_WIDTH))) {
    return fail(pieces, "seeing", reason);
  }
  values.seeing = *seeing;

  // Given, the time is four digits between its blanks; not given, three blanks stand in its
  // place.
  if (!pieces.literal(BEFORE_TIME)) return fail(pieces, "universal time", reason);
  if (pieces.next_is(' ')) {
    pieces.literal(AFTER_TIME);
    values.ut.reset();
  } else {
    const std::optional<std::string_view> ut = pieces.bytes(TIME_WIDTH);
    if (!ut || ut->find_first_not_of("0123456789") != std::string_view::npos ||
        !pieces.literal(AFTER_TIME)) {
      return fail(pieces, "universal time", reason);
    }
    values.ut = std::string(*ut);
  }

  for (const CountPiece& piece : COUNT_PIECES) {
    if (!pieces.count(piece.number, values.*piece.in_values)) {
      return fail(pieces, piece.name, reason);
    }
  }

  std::optional<std::string_view> observer;
  if (!pieces.literal(OBSERVER_OPEN) || !(observer = pieces.bytes(OBSERVER_WIDTH)) ||
      !pieces.literal(OBSERVER_CLOSE)) {
    return fail(pieces, "observer piece", reason);
  }
  values.observer = *observer;

  // The blank before the remark, and the remark, which is empty or a blank and the text. A line
  // whose trailing blanks were trimmed by an editor still reads.
  std::string_view remark = pieces.rest();
  if (remark.starts_with(BEFORE_REMARK)) remark.remove_prefix(BEFORE_REMARK.size());
  if (!remark.empty() && remark.front() == ' ') remark.remove_prefix(1);
  values.remark = remark;
  return true;
}

bool read_day_record(std::string_view text, DayRecord& record, std::string& observer_id,
                     std::string& reason) {
  DayLineValues values;
  if (!read_day_line(text, values, reason)) return false;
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
  read.remark = values.remark.empty() ? "" : " " + values.remark;
  record = std::move(read);
  observer_id = values.observer;
  return true;
}

}  // namespace spotentry
