// A day keyed again goes in place of its old line: every other byte of the report stays.
#include "entry/day_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files.h"
#include "format/day_line.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

// A heading sets the month of the day lines below it, up to the next heading. The calls here ask
// for {1996, 1}, so only lines under JANUARY may change.
const std::string JANUARY = "For the month of: JANUARY 1996\r\n";
const std::string FEBRUARY = "For the month of: FEBRUARY 1996\r\n";

std::string line(int day, const std::string& remark, const std::string& observer = "ABCD",
                 const std::string& end = "\r\n") {
  DayRecord record;
  record.day = static_cast<std::int16_t>(day);
  record.ut = "0930";
  record.g = 1;
  record.s = 2;
  record.w = 12;
  record.remark = " " + remark;
  std::string text = format_day_line(record, observer);
  // The last two characters are taken to be the CR LF of format_day_line and give way to `end`; an
  // empty `end` makes a line torn off before its line end.
  return text.substr(0, text.size() - 2) + end;
}

// Differs from what line() builds in seeing, time, counts and remark, so an old line left in place
// cannot pass for the new one. The counts agree: 10 x 3 + 12 = 42.
DayRecord new_day_7() {
  DayRecord record;
  record.day = 7;
  record.seeing = "G    ";
  record.ut = "1100";
  record.g = 3;
  record.s = 12;
  record.w = 42;
  record.remark = " corrected";
  return record;
}

using ReplaceDay = testing::InTempDir;

TEST_F(ReplaceDay, TheNewLineStandsWhereTheOldOneStood) {
  const std::string NEW7 = format_day_line(new_day_7(), "ABCD");
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"held once, among others", JANUARY + line(6, "a") + line(7, "old") + line(8, "b"),
       JANUARY + line(6, "a") + NEW7 + line(8, "b")},
      // Hand-edited lines keep their own line ends; only the day's line is new.
      {"lines ending in LF alone",
       JANUARY + line(6, "a", "ABCD", "\n") + line(7, "old", "ABCD", "\n") +
           line(8, "b", "ABCD", "\n"),
       JANUARY + line(6, "a", "ABCD", "\n") + NEW7 + line(8, "b", "ABCD", "\n")},
      {"held twice: one line, where the later stood",
       JANUARY + line(7, "first") + line(6, "a") + line(7, "second") + line(8, "b"),
       JANUARY + line(6, "a") + NEW7 + line(8, "b")},
      {"day 7 of another month and of another observer stay",
       FEBRUARY + line(7, "feb") + JANUARY + line(7, "other", "XYZW") + line(7, "old") + FEBRUARY +
           line(7, "feb again"),
       FEBRUARY + line(7, "feb") + JANUARY + line(7, "other", "XYZW") + NEW7 + FEBRUARY +
           line(7, "feb again")},
      {"the last line without its line end", JANUARY + line(6, "a") + line(7, "torn", "ABCD", ""),
       JANUARY + line(6, "a") + NEW7},
      {"an end-of-file mark after the last line", JANUARY + line(7, "old") + "\x1a",
       JANUARY + NEW7 + "\x1a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("R.RAW", c.before);
    // The report is already open when its line is replaced, so this same object must carry on with
    // the new contents afterwards.
    AppendFile report = AppendFile::open("R.RAW");
    replace_day_line(report, new_day_7(), "ABCD", {1996, 1});
    EXPECT_EQ(read_file("R.RAW"), c.after);
    // The run goes on in the new file: the next day follows the last line.
    EXPECT_TRUE(report.is_still_named());
    report.write_and_sync(line(9, "next"));
    report.close();
    // An append takes the place of a closing end-of-file mark: in the last case day 9 follows NEW7
    // directly and the 0x1A is gone. The other cases lose nothing.
    const std::string after =
        c.after.ends_with("\x1a") ? c.after.substr(0, c.after.size() - 1) : c.after;
    EXPECT_EQ(read_file("R.RAW"), after + line(9, "next"));
    // One entry means R.RAW alone: the replace leaves no working copy behind in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
  }
}

using ReplaceDayOnFullDisk = testing::OnSmallDisk;

// The new report cannot be written: the old one stays whole, and the run can be told why.
TEST_F(ReplaceDayOnFullDisk, TheOldReportStaysWhole) {
  std::filesystem::current_path(DISK);
  std::string before = JANUARY;
  for (int day = 1; day <= 31; ++day) before += line(day, "a remark long enough to take room");
  // The report must be written before the disk is filled, or this set-up step would itself run out
  // of room.
  write_file("R.RAW", before);
  fill_disk("filler");
  AppendFile report = AppendFile::open("R.RAW");
  try {
    replace_day_line(report, new_day_7(), "ABCD", {1996, 1});
    ADD_FAILURE() << "the replace did not fail";
  } catch (const FileError& error) {
    // The whole message is compared: it must name the report the user knows, not some working
    // file, and give the system's reason.
    EXPECT_EQ(std::string(error.what()), "cannot write R.RAW: No space left on device");
  }
  EXPECT_EQ(read_file("R.RAW"), before);
  EXPECT_TRUE(report.is_still_named());
  // A half-written new report left on the disk would show up as a third entry.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 2u);  // the report and the filler
}

}  // namespace
}  // namespace spotentry
