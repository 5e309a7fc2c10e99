#include "report/month_year.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/text.h"
#include "console/screen.h"
#include "support/screen_picture.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::picture;
using testing::screen_picture;
using testing::TestConsole;

struct Accepted {
  std::string typed;
  std::string month_year_text;
  std::string year_month_code;
};

void PrintTo(const Accepted& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

// The clock of the table of answers: a two-digit year reads as one of 1947 to 2046.
const ClockReading IN_2026{2026, 11, 30, 21, 5, 9, 0};

class MonthYearAccepted : public ::testing::TestWithParam<Accepted> {};

// Each answer is typed into the field right after the prompt and taken with Enter.
TEST_P(MonthYearAccepted, SetsTextAndCodeAndLeavesCursorOnTheNextLine) {
  const Accepted& c = GetParam();
  TestConsole t(c.typed + "<Enter>", IN_2026);
  const MonthYear state = ask_month_year(t.console).value();

  EXPECT_EQ(state.month_year_text, c.month_year_text);
  EXPECT_EQ(state.year_month_code, c.year_month_code);
  EXPECT_EQ(t.screen.row_text(1), std::string("format: MMM  YYYY)").append(62, ' '));
  EXPECT_EQ(t.screen.row_text(2, 1, 17), "Month and year = ");
  EXPECT_EQ(t.screen.row_text(2, 18, 17 + static_cast<int>(c.typed.size())), c.typed);
  EXPECT_EQ(t.screen.cursor_row(), 3);
  EXPECT_EQ(t.screen.cursor_column(), 1);
  EXPECT_EQ(t.screen.bell_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MonthYearAccepted,
    ::testing::Values(
        // The examples an observer is shown.
        Accepted{"jan 1996", "JANUARY 1996", "9601"}, Accepted{"1/2005", "JANUARY 2005", "0501"},
        Accepted{"12 96", "DECEMBER 1996", "9612"},
        Accepted{"Sept. 2021", "SEPTEMBER 2021", "2109"}, Accepted{"jun2020", "JUNE 2020", "2006"},
        Accepted{"May", "MAY 2026", "2605"}, Accepted{"MAY5", "MAY 2026", "2605"},
        Accepted{"5", "MAY 2005", "0505"}, Accepted{"nov 1996", "NOVEMBER 1996", "9611"},
        Accepted{"nov 96", "NOVEMBER 1996", "9611"},
        // A single digit is month and year at once.
        Accepted{"1", "JANUARY 2001", "0101"}, Accepted{"9", "SEPTEMBER 2009", "0909"},
        // A blank or '/' after a month number ends the number.
        Accepted{"1 96", "JANUARY 1996", "9601"}, Accepted{"1/96", "JANUARY 1996", "9601"},
        Accepted{"10/96", "OCTOBER 1996", "9610"}, Accepted{"10 96", "OCTOBER 1996", "9610"},
        Accepted{"11/2003", "NOVEMBER 2003", "0311"},
        // Any case, full names and abbreviations with a full stop: the first three letters.
        Accepted{"february 1996", "FEBRUARY 1996", "9602"},
        Accepted{"DeCeMbEr 2001", "DECEMBER 2001", "0112"},
        Accepted{"aUg. 1999", "AUGUST 1999", "9908"}, Accepted{"dec.96", "DECEMBER 1996", "9612"},
        // Blanks around the answer are not part of it.
        Accepted{"   mar 1997", "MARCH 1997", "9703"},
        Accepted{"mar 1997   ", "MARCH 1997", "9703"}));

// The year of an answer as the run's clock reads it, in 2026 and in 2050.
struct YearCase {
  std::string typed;
  std::string year_in_2026;
  std::string year_in_2050;
};

void PrintTo(const YearCase& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

class MonthYearYear : public ::testing::TestWithParam<YearCase> {};

TEST_P(MonthYearYear, FollowsTheClockOfTheRun) {
  const YearCase& c = GetParam();
  for (const auto& [clock_year, year] :
       {std::pair{2026, c.year_in_2026}, std::pair{2050, c.year_in_2050}}) {
    SCOPED_TRACE(clock_year);
    TestConsole t(c.typed + "<Enter>", ClockReading{clock_year, 6, 15, 12, 0, 0, 0});
    const MonthYear state = ask_month_year(t.console).value();
    EXPECT_EQ(state.month_year_text.substr(state.month_year_text.find(' ') + 1), year);
    EXPECT_EQ(state.year_month_code.substr(0, 2), year.substr(2));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MonthYearYear,
    ::testing::Values(
        // Four digits at the end are the year as typed, whatever the clock says.
        YearCase{"nov 2026", "2026", "2026"}, YearCase{"jan 1996", "1996", "1996"},
        YearCase{"1/2005", "2005", "2005"}, YearCase{"Sept. 2021", "2021", "2021"},
        YearCase{"jun2020", "2020", "2020"}, YearCase{"jan 1926", "1926", "1926"},
        YearCase{"jan 2099", "2099", "2099"},
        // Two digits: the year with those last digits at most 20 years after the clock's.
        YearCase{"oct 21", "2021", "2021"}, YearCase{"12 96", "1996", "1996"},
        YearCase{"aug 46", "2046", "2046"}, YearCase{"aug 47", "1947", "2047"},
        YearCase{"aug 70", "1970", "2070"}, YearCase{"aug 71", "1971", "1971"},
        YearCase{"oct 00", "2000", "2000"}, YearCase{"oct 99", "1999", "1999"},
        YearCase{"12", "2012", "2012"}, YearCase{"5", "2005", "2005"},
        YearCase{"may - 5", "2005", "2005"},
        // More than four digits is no four-digit year: its last two count.
        YearCase{"jan 12345", "2045", "2045"},
        // No number in the last two characters: the clock's year.
        YearCase{"May", "2026", "2050"}, YearCase{"MAY5", "2026", "2050"},
        YearCase{"jan x5", "2026", "2050"},
        // A minus right before the last digit counts back from 2000.
        YearCase{"may -5", "1995", "1995"}, YearCase{"may -9", "1991", "1991"}));

struct Refused {
  std::string keys;  // the answer with the key that ends it
};

void PrintTo(const Refused& c, std::ostream* os) {
  *os << '"' << c.keys << '"';
}

class MonthYearRefused : public ::testing::TestWithParam<Refused> {};

// A refused answer rings the bell, says so on a line of its own and asks again below.
TEST_P(MonthYearRefused, RingsSaysInvalidAndAsksAgain) {
  TestConsole t(GetParam().keys + "apr 1998<Enter>", IN_2026);
  const MonthYear state = ask_month_year(t.console).value();

  EXPECT_EQ(t.screen.bell_count(), 1u);
  // The refused answer stays on its row as it was edited.
  EXPECT_EQ(t.screen.row_text(2, 1, 17), "Month and year = ");
  const std::string refused = trim_right(t.screen.row_text(2));
  EXPECT_EQ(screen_picture(t.screen),
            picture({"format: MMM  YYYY)", refused, "Invalid month/year!", "format: MMM  YYYY)",
                     "Month and year = apr 1998", "^"}));
  EXPECT_EQ(state.month_year_text, "APRIL 1998");
  EXPECT_EQ(state.year_month_code, "9804");
}

INSTANTIATE_TEST_SUITE_P(Answers, MonthYearRefused,
                         ::testing::Values(Refused{"01/1996<Enter>"}, Refused{"1-96<Enter>"},
                                           Refused{"1996 jan<Enter>"}, Refused{"<Enter>"},
                                           Refused{"   <Enter>"}, Refused{"1.96<Enter>"},
                                           Refused{"13 96<Enter>"}, Refused{"0 96<Enter>"},
                                           Refused{"ja 1996<Enter>"}, Refused{"/96<Enter>"},
                                           // Up names no month.
                                           Refused{"jan 1996<Up>"}));

// Esc gives no month: the observer leaves the run.
TEST(MonthYearField, EscGivesNoMonth) {
  TestConsole t("jan 1996<Esc>");
  EXPECT_EQ(ask_month_year(t.console), std::nullopt);
  EXPECT_EQ(t.screen.bell_count(), 0u);
}

// The answer is the 60 cells from column 18 to 77: what is typed beyond them is refused.
TEST(MonthYearField, IsSixtyColumnsFromColumnEighteen) {
  const std::string field = "mar" + std::string(53, ' ') + "1996";
  ASSERT_EQ(field.size(), 60u);
  TestConsole t(field + "21<Enter>");
  const MonthYear state = ask_month_year(t.console).value();
  EXPECT_EQ(t.screen.row_text(2, 74, 79), "1996  ");
  EXPECT_EQ(t.screen.bell_count(), 2u);
  EXPECT_EQ(state.month_year_text, "MARCH 1996");
  EXPECT_EQ(state.year_month_code, "9603");
}

// A refused answer gives no month: the field is asked again.
TEST(MonthYearField, AsksAgainAfterARefusedAnswer) {
  TestConsole t("1-96<Enter>");
  EXPECT_THROW(ask_month_year(t.console), KeyScriptExhausted);
  EXPECT_EQ(t.screen.bell_count(), 1u);
}

}  // namespace
}  // namespace spotentry
