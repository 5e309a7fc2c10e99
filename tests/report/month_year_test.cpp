#include "report/month_year.h"

#include <gtest/gtest.h>

#include <string>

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

class MonthYearAccepted : public ::testing::TestWithParam<Accepted> {};

// Each answer is typed into the field right after the prompt and taken with Enter.
TEST_P(MonthYearAccepted, SetsTextAndCodeAndLeavesCursorOnTheNextLine) {
  const Accepted& c = GetParam();
  TestConsole t(c.typed + "<Enter>");
  ProgramState state;
  ask_month_year(t.console, state);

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
        Accepted{"Sept. 2021", "SEPTEMBER 1921", "2109"}, Accepted{"jun2020", "JUNE 2020", "2006"},
        Accepted{"May", "MAY 2000", "0005"}, Accepted{"MAY5", "MAY 2000", "0005"},
        Accepted{"5", "MAY 2005", "0505"},
        // Two-digit years: 21 to 99 in the 1900s, 00 to 20 in the 2000s.
        Accepted{"oct 21", "OCTOBER 1921", "2110"}, Accepted{"oct 99", "OCTOBER 1999", "9910"},
        Accepted{"oct 00", "OCTOBER 2000", "0010"}, Accepted{"oct 20", "OCTOBER 2020", "2010"},
        Accepted{"nov 1996", "NOVEMBER 1996", "9611"}, Accepted{"nov 96", "NOVEMBER 1996", "9611"},
        // Only the last two characters give the year; no number there gives 2000.
        Accepted{"jan x5", "JANUARY 2000", "0001"}, Accepted{"12", "DECEMBER 2012", "1212"},
        // A single digit is month and year at once.
        Accepted{"1", "JANUARY 2001", "0101"}, Accepted{"9", "SEPTEMBER 2009", "0909"},
        // A minus right before the last digit counts; one further away does not.
        Accepted{"may -5", "MAY 1995", "9505"}, Accepted{"may -9", "MAY 1991", "9105"},
        Accepted{"may - 5", "MAY 2005", "0505"},
        // A blank or '/' after a month number ends the number.
        Accepted{"1 96", "JANUARY 1996", "9601"}, Accepted{"1/96", "JANUARY 1996", "9601"},
        Accepted{"10/96", "OCTOBER 1996", "9610"}, Accepted{"10 96", "OCTOBER 1996", "9610"},
        Accepted{"11/2003", "NOVEMBER 2003", "0311"},
        // Any case, full names and abbreviations with a full stop: the first three letters.
        Accepted{"february 1996", "FEBRUARY 1996", "9602"},
        Accepted{"DeCeMbEr 2001", "DECEMBER 2001", "0112"},
        Accepted{"aUg. 1999", "AUGUST 1999", "9908"}, Accepted{"dec.96", "DECEMBER 1996", "9612"},
        // Blanks around the answer are not part of it.
        Accepted{"   mar 1997", "MARCH 1997", "9703"}));

struct Refused {
  std::string keys;  // the answer with the key that ends it
};

void PrintTo(const Refused& c, std::ostream* os) {
  *os << '"' << c.keys << '"';
}

class MonthYearRefused : public ::testing::TestWithParam<Refused> {};

// A refused answer rings the bell, says so on a line of its own and asks again below.
TEST_P(MonthYearRefused, RingsSaysInvalidAndAsksAgain) {
  TestConsole t(GetParam().keys + "apr 1998<Enter>");
  ProgramState state;
  ask_month_year(t.console, state);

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

INSTANTIATE_TEST_SUITE_P(
    Answers, MonthYearRefused,
    ::testing::Values(Refused{"01/1996<Enter>"}, Refused{"1-96<Enter>"}, Refused{"1996 jan<Enter>"},
                      Refused{"<Enter>"}, Refused{"   <Enter>"}, Refused{"1.96<Enter>"},
                      Refused{"13 96<Enter>"}, Refused{"0 96<Enter>"}, Refused{"ja 1996<Enter>"},
                      Refused{"/96<Enter>"},
                      // Esc and Up hand back their own codes, which name no month.
                      Refused{"jan 1996<Esc>"}, Refused{"jan 1996<Up>"}));

// The answer is the 60 cells from column 18 to 77: what is typed beyond them is not read.
TEST(MonthYearField, IsSixtyColumnsFromColumnEighteen) {
  const std::string field = "mar" + std::string(53, ' ') + "1996";
  ASSERT_EQ(field.size(), 60u);
  TestConsole t(field + "21<Enter>");
  ProgramState state;
  ask_month_year(t.console, state);
  EXPECT_EQ(t.screen.row_text(2, 74, 79), "199621");
  EXPECT_EQ(state.month_year_text, "MARCH 1996");
  EXPECT_EQ(state.year_month_code, "9603");
}

// Until an answer is accepted the month of the run stays as it was.
TEST(MonthYearField, KeepsTheOldValuesWhileRefusing) {
  TestConsole t("1-96<Enter>");
  ProgramState state;
  EXPECT_THROW(ask_month_year(t.console, state), KeyScriptExhausted);
  EXPECT_EQ(t.screen.bell_count(), 1u);
  EXPECT_EQ(state.month_year_text, "");
  EXPECT_EQ(state.year_month_code, "");
}

}  // namespace
}  // namespace spotentry
