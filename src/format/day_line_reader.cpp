#include "format/day_line_reader.h"

#include <optional>

#include "common/text.h"

namespace spotentry::analysis {

namespace {

// A number template of the day line: blanks, a run of '#' positions, blanks.
struct NumberTemplate {
  std::size_t lead;
  std::size_t positions;
  std::size_t trail;
};

constexpr NumberTemplate DAY_TEMPLATE{2, 2, 2};     // "  ##  "
constexpr NumberTemplate GROUPS_TEMPLATE{2, 3, 1};  // "  ### "
constexpr NumberTemplate COUNT_TEMPLATE{1, 4, 1};   // " #### "
constexpr NumberTemplate WOLF_TEMPLATE{0, 5, 1};    // "##### "
constexpr std::string_view DASH_PIECE = "    - ";
constexpr std::size_t SEEING_WIDTH = 5;
constexpr std::size_t UT_WIDTH = 4;
constexpr std::size_t ID_WIDTH = 4;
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

  bool at_end() const { return pos_ == text_.size(); }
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

  // A number laid into a template, in its normal width or in the "%" form.
  std::optional<int> number(const NumberTemplate& form) {
    if (!blanks(form.lead)) return std::nullopt;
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
      const std::optional<std::string_view> field = bytes(form.positions);
      if (!field) return std::nullopt;
      const std::size_t first = field->find_first_not_of(' ');
      if (first == std::string_view::npos) return std::nullopt;
      value = whole_number(field->substr(first));
    }
    if (!value || !blanks(form.trail)) return std::nullopt;
    return value;
  }

  // A count piece: the dash piece gives "not given", and so does a negative number.
  bool count(const NumberTemplate& form, std::optional<int>& count) {
    if (text_.substr(pos_, DASH_PIECE.size()) == DASH_PIECE) {
      pos_ += DASH_PIECE.size();
      count.reset();
      return true;
    }
    const std::optional<int> value = number(form);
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

}  // namespace

bool read_day_line(std::string_view text, DayLine& day, std::string& reason) {
  if (text.empty()) {
    reason = "an empty line";
    return false;
  }
  Pieces pieces(text);
  const std::optional<int> day_number = pieces.number(DAY_TEMPLATE);
  if (!day_number) {
    reason = "neither a header line nor a day line";
    return false;
  }
  day.day = *day_number;

  std::optional<std::string_view> seeing;
  if (!pieces.blanks(1) || !(seeing = pieces.bytes(SEEING_WIDTH))) {
    return fail(pieces, "seeing", reason);
  }
  day.seeing = *seeing;

  // Given, the time is "  HHMM "; not given, three blanks stand in its place.
  if (!pieces.blanks(2)) return fail(pieces, "universal time", reason);
  if (pieces.next_is(' ')) {
    pieces.blanks(1);
    day.ut.reset();
  } else {
    const std::optional<std::string_view> ut = pieces.bytes(UT_WIDTH);
    if (!ut || ut->find_first_not_of("0123456789") != std::string_view::npos || !pieces.blanks(1)) {
      return fail(pieces, "universal time", reason);
    }
    day.ut = std::string(*ut);
  }

  const struct {
    const NumberTemplate& form;
    std::optional<int>& count;
    const char* name;
  } counts[] = {
      {GROUPS_TEMPLATE, day.g, "group count"},     {COUNT_TEMPLATE, day.s, "spot count"},
      {WOLF_TEMPLATE, day.w, "Wolf number"},       {COUNT_TEMPLATE, day.ng, "northern groups"},
      {COUNT_TEMPLATE, day.sg, "southern groups"}, {COUNT_TEMPLATE, day.ns, "northern spots"},
      {COUNT_TEMPLATE, day.ss, "southern spots"},
  };
  for (const auto& c : counts) {
    if (!pieces.count(c.form, c.count)) return fail(pieces, c.name, reason);
  }

  std::optional<std::string_view> observer;
  if (!pieces.literal("| ") || !(observer = pieces.bytes(ID_WIDTH)) || !pieces.literal(" |")) {
    return fail(pieces, "observer piece", reason);
  }
  day.observer = *observer;

  // " " and the remark, which is empty or a blank and the text. A line whose trailing blanks
  // were trimmed by an editor still reads.
  std::string_view remark = pieces.rest();
  if (!remark.empty() && remark.front() == ' ') remark.remove_prefix(1);
  if (!remark.empty() && remark.front() == ' ') remark.remove_prefix(1);
  day.remark = remark;
  return true;
}

}  // namespace spotentry::analysis
