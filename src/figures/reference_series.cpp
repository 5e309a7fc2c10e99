#include "figures/reference_series.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "common/files.h"
#include "common/line_reader.h"
#include "common/text.h"
#include "format/calendar.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

namespace {

// The years a reference line may name.
constexpr int LAST_YEAR = 9999;
constexpr long MAX_LINES = days_of_years(LAST_YEAR);

// What a form's data line holds: the date's numbers (year, month and for a daily file the day),
// the decimal year, then `values` numbers, as many deviations, as many observation counts, and
// the marker (in the semicolon form 1 definitive, 0 provisional; in the text form * while
// provisional, blank when definitive).
struct Layout {
  ReferenceForm form;
  int date_fields;
  int values;
  const char* semicolon_names;
  const char* blank_names;
  std::array<const char*, 3> value_names;
  std::array<const char*, 3> deviation_names;
  std::array<const char*, 3> count_names;
  int fields() const { return date_fields + 2 + 3 * values; }
};

constexpr Layout DAILY_TOTAL = {ReferenceForm::DailyTotal,
                                3,
                                1,
                                "year;month;day;decimal year;number;sd;observations;definitive",
                                "year month day decimal-year number sd observations [marker]",
                                {"sunspot number"},
                                {"standard deviation"},
                                {"number of observations"}};
constexpr Layout DAILY_HEMISPHERIC = {
    ReferenceForm::DailyHemispheric,
    3,
    3,
    "year;month;day;decimal year;total;north;south;3 sd;3 observations;definitive",
    "year month day decimal-year total north south 3-sd 3-observations [marker]",
    {"total", "northern number", "southern number"},
    {"standard deviation of the total", "standard deviation of the north",
     "standard deviation of the south"},
    {"number of observations of the total", "number of observations of the north",
     "number of observations of the south"}};
constexpr Layout MONTHLY_TOTAL = {ReferenceForm::MonthlyTotal,
                                  2,
                                  1,
                                  "year;month;decimal year;number;sd;observations;definitive",
                                  "year month decimal-year number sd observations [marker]",
                                  {"monthly number"},
                                  {"standard deviation"},
                                  {"number of observations"}};

std::string strip(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// The semicolon form's fields, each stripped of blanks.
std::vector<std::string> semicolon_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t semicolon = line.find(';', start);
    fields.push_back(strip(std::string_view(line).substr(start, semicolon - start)));
    if (semicolon == std::string::npos) return fields;
    start = semicolon + 1;
  }
}

// The text form's fields, separated by blanks and tabs.
std::vector<std::string> blank_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string::npos) return fields;
    const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
}

std::optional<long> whole_number(const std::string& text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool digits_only(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal number as the file writes it ("-1", " 96.7", "2026.001"): a minus sign, digits and
// at most one point. Read here rather than with the C++ library, whose reading of decimals would
// bring the math library into the program (docs/performance.md). Up to 18 digits, the first 15
// or so of them exact.
std::optional<double> decimal_number(const std::string& text) {
  static constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int MOST_DIGITS = 18;
  std::size_t at = text.empty() || text[0] != '-' ? 0 : 1;
  std::uint64_t digits = 0;
  int significant = 0, fraction = 0;
  bool point = false, any_digit = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    any_digit = true;
    if (point) ++fraction;
    if (digits == 0 && c == '0') continue;  // a leading zero
    if (++significant > MOST_DIGITS) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!any_digit || fraction >= static_cast<int>(std::size(POWERS_OF_TEN))) return std::nullopt;
  const double value = static_cast<double>(digits) / POWERS_OF_TEN[fraction];
  return text[0] == '-' ? -value : value;
}

bool is_decimal_with_point(const std::string& text) {
  return text.find('.') != std::string::npos && decimal_number(text).has_value();
}

// The form a first data line shows, by its layout: the whole numbers before the decimal year,
// and in a daily file those between the decimal year and the first decimal after it (the
// deviations). A file whose first value is written with decimals (or is no number) is told by
// what follows the decimal year: 3 or 4 fields (the marker may be blank) for the total, 9 or 10
// for the hemispheres.
// Nothing when the layout is none of the forms.
const Layout* tell_form(const std::vector<std::string>& fields) {
  std::size_t at = 0;
  while (at < fields.size() && digits_only(fields[at])) ++at;
  if (at >= fields.size() || !is_decimal_with_point(fields[at])) return nullptr;
  if (at == 2) return &MONTHLY_TOTAL;
  if (at != 3) return nullptr;
  const std::size_t values_start = ++at;
  while (at < fields.size() && whole_number(fields[at])) ++at;
  const bool decimal_follows = at < fields.size() && is_decimal_with_point(fields[at]);
  if (decimal_follows && at - values_start == 1) return &DAILY_TOTAL;
  if (decimal_follows && at - values_start == 3) return &DAILY_HEMISPHERIC;
  if (at != values_start) return nullptr;
  // The first value is written with decimals, or is no number: the line's own reading names it.
  const std::size_t after = fields.size() - values_start;
  if (after == 3 || after == 4) return &DAILY_TOTAL;
  if (after == 9 || after == 10) return &DAILY_HEMISPHERIC;
  return nullptr;
}

std::int32_t date_of(const MonthKey& month, int day) {
  return month.year * 10000 + month.month * 100 + day;
}

// A value the file gives; -1 is missing.
std::optional<double> given(double value) {
  if (value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::string_view reference_form_name(ReferenceForm form) {
  switch (form) {
    case ReferenceForm::DailyTotal:
      return "daily total";
    case ReferenceForm::DailyHemispheric:
      return "daily hemispheric";
    case ReferenceForm::MonthlyTotal:
      return "monthly total";
  }
  return "";
}

ReferenceSeries ReferenceSeries::read(const std::string& name, std::FILE* file) {
  ReferenceSeries series;
  const Layout* layout = nullptr;
  bool semicolons = false;
  bool in_order = true;
  std::optional<std::string> first_line;
  // A reference line is held to a report line's limits.
  LineReader source(::fileno(file), REPORT_LINE_LIMITS);
  Line source_line;
  while (true) {
    try {
      if (!source.next(source_line)) break;
    } catch (const FileError& e) {
      throw FileError("cannot read " + name + ": " + e.what());
    }
    const std::string line(source_line.text);
    const long number = source_line.number;
    const auto fail = [&](const std::string& what) {
      // `what` quotes the line's fields: a control byte in them must not reach the terminal.
      throw ReferenceError(name + ":" + std::to_string(number) + ": " + visible_text(what));
    };
    // One line a day of the years a line may name is all a reference can hold: more (an
    // endless pipe, blank lines included) is no reference, and would keep the command forever.
    if (number > MAX_LINES) {
      fail("more lines than there are days in the years 1 to " + std::to_string(LAST_YEAR));
    }
    if (strip(line).empty()) continue;
    if (!first_line) first_line = line;
    if (!layout) {
      semicolons = line.find(';') != std::string::npos;
      const std::vector<std::string> fields =
          semicolons ? semicolon_fields(line) : blank_fields(line);
      if (!digits_only(fields[0])) continue;  // a header row or a comment before the data
      layout = tell_form(fields);
      if (!layout) {
        fail("cannot tell the form of the reference file from its first data line \"" + line +
             "\": a daily file gives year, month, day, decimal year and the number (or total, "
             "north, south), a monthly file year, month, decimal year and the number");
      }
      series.form_ = layout->form;
    }
    const std::vector<std::string> fields =
        semicolons ? semicolon_fields(line) : blank_fields(line);
    const int expected = layout->fields();
    const int found = static_cast<int>(fields.size());
    if (semicolons ? found != expected : found != expected && found != expected - 1) {
      fail("expected " + std::to_string(expected) +
           (semicolons ? "" : " or " + std::to_string(expected - 1)) + " fields separated by " +
           (semicolons ? "';' (" : "blanks (") +
           (semicolons ? layout->semicolon_names : layout->blank_names) + "), found " +
           std::to_string(found));
    }
    int at = 0;
    const std::optional<long> year = whole_number(fields[at]);
    if (!year || *year < 1 || *year > LAST_YEAR)
      fail("the year \"" + fields[at] + "\" is not a year");
    const std::optional<long> month = whole_number(fields[++at]);
    if (!month || *month < 1 || *month > 12) {
      fail("the month \"" + fields[at] + "\" is not a number from 1 to 12");
    }
    const MonthKey key{static_cast<int>(*year), static_cast<int>(*month)};
    int day = 0;
    if (layout->date_fields == 3) {
      const std::optional<long> given = whole_number(fields[++at]);
      if (!given || *given < 1 || *given > days_in_month(key)) {
        fail("the day \"" + fields[at] + "\" is not a day of " + month_code(key));
      }
      day = static_cast<int>(*given);
    }
    if (!decimal_number(fields[++at])) {
      fail("the decimal year \"" + fields[at] + "\" is not a number");
    }
    std::array<double, 3> values = {-1, -1, -1};
    for (int i = 0; i < layout->values; ++i) {
      const std::optional<double> value = decimal_number(fields[++at]);
      if (!value || (*value < 0 && *value != -1)) {
        fail(std::string("the ") + layout->value_names[i] + " \"" + fields[at] +
             "\" is neither a number of 0 or more nor -1");
      }
      values[i] = *value;
    }
    for (int i = 0; i < layout->values; ++i) {
      if (!decimal_number(fields[++at])) {
        fail(std::string("the ") + layout->deviation_names[i] + " \"" + fields[at] +
             "\" is not a number");
      }
    }
    for (int i = 0; i < layout->values; ++i) {
      if (!whole_number(fields[++at])) {
        fail(std::string("the ") + layout->count_names[i] + " \"" + fields[at] +
             "\" is not a whole number");
      }
    }
    if (++at < found) {
      const std::string& marker = fields[at];
      if (semicolons && marker != "0" && marker != "1") {
        fail("the definitive flag \"" + marker + "\" is neither 0 nor 1");
      }
      if (!semicolons && marker != "*" && marker != "0" && marker != "1") {
        fail("the provisional marker \"" + marker + "\" is neither * nor blank");
      }
    }
    const Entry entry{date_of(key, day), static_cast<std::int32_t>(number), values[0], values[1],
                      values[2]};
    if (!series.entries_.empty() && entry.date <= series.entries_.back().date) {
      if (entry.date == series.entries_.back().date) {
        fail((day ? "the day is also on line " : "the month is also on line ") +
             std::to_string(series.entries_.back().line));
      }
      in_order = false;
    }
    series.entries_.push_back(entry);
  }
  if (!layout) {
    throw ReferenceError(name + ": holds no data line" +
                         (first_line ? " (its first line is \"" + visible_text(*first_line) + "\")"
                                     : " (it is empty)"));
  }
  if (!in_order) {
    // A file out of date order: the earliest line that repeats a date is the one refused.
    std::stable_sort(series.entries_.begin(), series.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.date < b.date; });
    const Entry* repeat = nullptr;
    const Entry* earlier = nullptr;
    for (std::size_t i = 1; i < series.entries_.size(); ++i) {
      const Entry& a = series.entries_[i - 1];
      const Entry& b = series.entries_[i];
      if (a.date == b.date && (!repeat || b.line < repeat->line)) {
        repeat = &b;
        earlier = &a;
      }
    }
    if (repeat) {
      throw ReferenceError(
          name + ":" + std::to_string(repeat->line) +
          (series.daily() ? ": the day is also on line " : ": the month is also on line ") +
          std::to_string(earlier->line));
    }
  }
  return series;
}

const ReferenceSeries::Entry* ReferenceSeries::find(const MonthKey& month, int day) const {
  const std::int32_t date = date_of(month, day);
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), date,
                                      [](const Entry& e, std::int32_t d) { return e.date < d; });
  if (found == entries_.end() || found->date != date) return nullptr;
  return &*found;
}

std::optional<double> ReferenceSeries::number(const MonthKey& month, int day) const {
  if (!daily()) return std::nullopt;
  const Entry* entry = find(month, day);
  return entry ? given(entry->total) : std::nullopt;
}

std::optional<double> ReferenceSeries::north(const MonthKey& month, int day) const {
  if (!daily()) return std::nullopt;
  const Entry* entry = find(month, day);
  return entry ? given(entry->north) : std::nullopt;
}

std::optional<double> ReferenceSeries::south(const MonthKey& month, int day) const {
  if (!daily()) return std::nullopt;
  const Entry* entry = find(month, day);
  return entry ? given(entry->south) : std::nullopt;
}

std::optional<double> ReferenceSeries::month_number(const MonthKey& month) const {
  if (!daily()) {
    const Entry* entry = find(month, 0);
    return entry ? given(entry->total) : std::nullopt;
  }
  double sum = 0;
  int days = 0;
  for (int day = 1; day <= days_in_month(month); ++day) {
    if (const std::optional<double> value = number(month, day)) {
      sum += *value;
      ++days;
    }
  }
  if (days == 0) return std::nullopt;
  return sum / days;
}

}  // namespace spotentry::analysis
