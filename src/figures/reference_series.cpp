#include "figures/reference_series.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <vector>

#include "common/files.h"
#include "common/line_reader.h"
#include "common/text.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

namespace {

constexpr int FIELD_COUNT = 8;

std::string strip(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t semicolon = line.find(';', start);
    fields.push_back(strip(line.substr(start, semicolon - start)));
    if (semicolon == std::string::npos) return fields;
    start = semicolon + 1;
  }
}

std::optional<long> whole_number(const std::string& text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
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

}  // namespace

ReferenceSeries ReferenceSeries::read(const std::string& name, std::FILE* file) {
  ReferenceSeries series;
  std::map<std::pair<MonthKey, int>, long> first_lines;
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
    if (strip(line).empty()) continue;
    const std::vector<std::string> fields = split_fields(line);
    if (fields.size() != FIELD_COUNT) {
      fail(
          "expected 8 fields separated by ';' (year;month;day;decimal year;number;sd;"
          "observations;definitive), found " +
          std::to_string(fields.size()));
    }
    const std::optional<long> year = whole_number(fields[0]);
    if (!year || *year < 1 || *year > 9999) fail("the year \"" + fields[0] + "\" is not a year");
    const std::optional<long> month = whole_number(fields[1]);
    if (!month || *month < 1 || *month > 12) {
      fail("the month \"" + fields[1] + "\" is not a number from 1 to 12");
    }
    const MonthKey key{static_cast<int>(*year), static_cast<int>(*month)};
    const std::optional<long> day = whole_number(fields[2]);
    if (!day || *day < 1 || *day > days_in_month(key)) {
      fail("the day \"" + fields[2] + "\" is not a day of " + month_code(key));
    }
    if (!decimal_number(fields[3])) fail("the decimal year \"" + fields[3] + "\" is not a number");
    const std::optional<double> sunspot_number = decimal_number(fields[4]);
    if (!sunspot_number || (*sunspot_number < 0 && *sunspot_number != -1)) {
      fail("the sunspot number \"" + fields[4] + "\" is neither a number of 0 or more nor -1");
    }
    if (!decimal_number(fields[5])) {
      fail("the standard deviation \"" + fields[5] + "\" is not a number");
    }
    if (!whole_number(fields[6])) {
      fail("the number of observations \"" + fields[6] + "\" is not a whole number");
    }
    if (fields[7] != "0" && fields[7] != "1") {
      fail("the definitive flag \"" + fields[7] + "\" is neither 0 nor 1");
    }
    const std::pair<MonthKey, int> date{key, static_cast<int>(*day)};
    const auto [earlier, fresh] = first_lines.try_emplace(date, number);
    if (!fresh) fail("the day is also on line " + std::to_string(earlier->second));
    if (*sunspot_number >= 0) series.numbers_[date] = *sunspot_number;
  }
  return series;
}

std::optional<double> ReferenceSeries::number(const MonthKey& month, int day) const {
  const auto found = numbers_.find({month, day});
  if (found == numbers_.end()) return std::nullopt;
  return found->second;
}

}  // namespace spotentry::analysis
