/*
 * Checks single values of a day or profile, each answering yes or no without changing anything.
 */
#include "format/rules.h"

#include <algorithm>

#include "common/text.h"

namespace spotentry {

namespace {

bool four_digits(std::string_view text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), is_digit);
}

int two_digits(std::string_view text) {
  return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

bool is_time_of_day(std::string_view four) {
  // The digit test comes first because two_digits checks neither length nor characters; "1260"
  // then fails on its minutes.
  return four_digits(four) && two_digits(four.substr(0, 2)) <= 23 &&
         two_digits(four.substr(2, 2)) <= 59;
}

bool is_day_of_month(int day, const MonthKey& month) {
  return day >= 1 && day <= days_in_month(month);
}

bool names_an_observer(std::string_view id) {
  return !id.empty() && is_letters_and_digits(id);
}

}  // namespace spotentry
