// The days of a month as kept for the figures: one slot a day, read back as they were given.
#include "reading/observed_month.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spotentry::analysis {
namespace {

// The fields a test does not vary are fixed here: w and sg are absent, ng and ss are 0, ns is
// 32767 and the file is 2, so an expected trace ends in "@2:" and the line.
DayValues day(int number, std::optional<int> g, std::optional<int> s, long line,
              const std::string& seeing = "G") {
  return {number, seeing, g, s, std::nullopt, 0, std::nullopt, 32767, 0, 2, line};
}

// One entry a day, as number:seeing:g,s,w,ng,sg,ns,ss@file:line with "-" for an absent value. ng,
// ns and ss are read without a check, so the days traced here must hold them. Of sg only its
// presence shows, as "?".
std::string trace(const MonthDays& days) {
  std::string text;
  for (const auto& [number, values] : days) {
    text += std::to_string(number) + ":" + values.seeing + ":" +
            (values.g ? std::to_string(*values.g) : "-") + "," +
            (values.s ? std::to_string(*values.s) : "-") + "," +
            (values.w ? std::to_string(*values.w) : "-") + "," + std::to_string(*values.ng) + "," +
            (values.sg ? "?" : "-") + "," + std::to_string(*values.ns) + "," +
            std::to_string(*values.ss) + "@" + std::to_string(values.file) + ":" +
            std::to_string(values.line) + " ";
  }
  return text;
}

TEST(MonthDays, KeepsEachDayOnceInDayOrderAndGivesBackWhatALaterLineReplaced) {
  MonthDays days;
  EXPECT_TRUE(days.empty());
  EXPECT_EQ(days.begin(), days.end());
  // Day 31 goes in before day 1, so the order seen in the trace must come from the day's number.
  // set gives back nothing while the day is still free.
  EXPECT_FALSE(days.set(day(31, 3, 12, 40, "E  G")));
  EXPECT_FALSE(days.set(day(1, std::nullopt, 0, 41)));
  const std::optional<DayValues> earlier = days.set(day(31, 4, 20, 42));
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->line, 40);
  EXPECT_EQ(earlier->seeing, "E  G");
  EXPECT_EQ(days.size(), 2u);
  EXPECT_EQ(trace(days), "1:G:-,0,-,0,-,32767,0@2:41 31:G:4,20,-,0,-,32767,0@2:42 ");
  EXPECT_EQ(days.find(2), days.end());
  EXPECT_EQ(days.find(31)->second.g, 4);
  const MonthDays copy = days;  // a copy keeps its own slots
  days.set(day(1, 9, 9, 50));
  EXPECT_EQ(copy.find(1)->second.line, 41);
}

TEST(MonthDays, RefusesWhatASlotCannotKeep) {
  // 32767 is the largest s that fits, and the next line shows 32768 refused. Day numbers run from
  // 1 to 31.
  EXPECT_TRUE(MonthDays::fits(day(1, 0, 32767, 1)));
  EXPECT_FALSE(MonthDays::fits(day(1, 0, 32768, 1)));
  EXPECT_FALSE(MonthDays::fits(day(0, 0, 0, 1)));
  EXPECT_FALSE(MonthDays::fits(day(32, 0, 0, 1)));
  EXPECT_FALSE(MonthDays::fits(day(1, 0, 0, 1, "SIX   ")));
  EXPECT_FALSE(MonthDays::fits(day(1, 0, 0, 1, "G ")));  // the reader's seeing is trimmed
}

// A month's days are kept as steps from the line before its first day while they lie close
// together in one file, and by file and line once one does not: either way each day gives back
// its own place, through a replacement and a copy.
TEST(MonthDays, GivesBackEachDaysFileAndLineWhereverTheLinesLie) {
  struct Given {
    int day;
    std::size_t file;
    long line;
  };
  const struct {
    const char* what;
    std::vector<Given> given;
    const char* places;    // day@file:line in day order
    const char* replaced;  // file:line of the replaced days
  } cases[] = {
      {"close together", {{2, 0, 100}, {1, 0, 101}, {3, 0, 354}}, "1@0:101 2@0:100 3@0:354 ", ""},
      {"the longest step", {{1, 0, 100}, {2, 0, 354}, {3, 0, 355}}, "1@0:100 2@0:354 3@0:355 ", ""},
      {"a step too long", {{1, 0, 100}, {2, 0, 355}, {3, 0, 356}}, "1@0:100 2@0:355 3@0:356 ", ""},
      {"another file", {{1, 0, 100}, {2, 1, 101}, {3, 0, 102}}, "1@0:100 2@1:101 3@0:102 ", ""},
      {"a line before the first", {{2, 0, 100}, {1, 0, 99}}, "1@0:99 2@0:100 ", ""},
      {"replaced from far on", {{1, 3, 7}, {2, 3, 8}, {1, 3, 90000}}, "1@3:90000 2@3:8 ", "3:7 "},
      {"line numbers beyond 32 bits",
       {{1, 0, 5000000000}, {2, 0, 5000000003}, {3, 0, 4294967290}},
       "1@0:4294967295 2@0:4294967295 3@0:4294967290 ",
       ""},
  };
  for (const auto& c : cases) {
    MonthDays days;
    std::string replaced;
    for (const Given& given : c.given) {
      // g repeats the day's number, so a slot read back under the wrong day shows. The file set
      // below replaces the 2 that day() gives.
      DayValues values = day(given.day, given.day, 10 + given.day, given.line);
      values.file = given.file;
      if (const auto earlier = days.set(values)) {
        replaced += std::to_string(earlier->file) + ":" + std::to_string(earlier->line) + " ";
      }
    }
    const MonthDays copy = days;
    // The original is emptied before the copy is read, so a copy that leaned on its slots would
    // fail.
    days = {};
    std::string places;
    for (const auto& [number, values] : copy) {
      EXPECT_EQ(values.g, number) << c.what;
      places += std::to_string(number) + "@" + std::to_string(values.file) + ":" +
                std::to_string(values.line) + " ";
    }
    EXPECT_EQ(places, c.places) << c.what;
    EXPECT_EQ(replaced, c.replaced) << c.what;
  }
}

TEST(MonthDays, ForEachGivesEachDayAsTheIteratorDoesNothingLeftFromTheDayBefore) {
  MonthDays days;
  days.set(day(3, 7, 21, 10, "E"));
  days.set(day(5, std::nullopt, std::nullopt, 11, ""));  // nothing of day 3 may show through
  days.set(day(4, 1, 1, 12, "F  G"));
  std::string each;
  // Each day handed over goes into a month of its own, so that trace can write it in the same form
  // as the iterator's days.
  days.for_each([&](const DayValues& values) {
    MonthDays one;
    one.set(values);
    each += trace(one);
  });
  EXPECT_EQ(each, trace(days));
  // The literal text catches a fault that for_each and the iterator share, which comparing the two
  // would miss.
  EXPECT_EQ(each,
            "3:E:7,21,-,0,-,32767,0@2:10 4:F  G:1,1,-,0,-,32767,0@2:12 5::-,-,-,0,-,32767,0@2:11 ");
}

TEST(MonthCode, IsTheYearInFourDigitsAndTheMonthInTwo) {
  // The sign counts among the year's four characters, so -5 gives "-005". A longer year keeps its
  // digits, and month 13 is written as it stands.
  const struct {
    MonthKey key;
    const char* code;
  } cases[] = {
      {{1996, 1}, "1996-01"},   {{5, 12}, "0005-12"}, {{9999, 10}, "9999-10"},
      {{12345, 3}, "12345-03"}, {{-5, 1}, "-005-01"}, {{2000, 13}, "2000-13"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(month_code(c.key), c.code);
    // Text already in the string must stay in front of the code.
    std::string text = "at ";
    append_month_code(text, c.key);
    EXPECT_EQ(text, std::string("at ") + c.code);
  }
}

}  // namespace
}  // namespace spotentry::analysis
