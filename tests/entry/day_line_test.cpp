/*
 * Checks that a day's line is added to the end of a report just as format_day_line builds it, and
 * that a failed write comes out as a FileError naming the file.
 */
#include "entry/day_line.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "support/day_counts.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using testing::InTempDir;

DayRecord record_of(std::int16_t day, std::string seeing, std::string ut, std::int16_t g,
                    std::int16_t s, std::int16_t w, std::int16_t ng, std::int16_t sg,
                    std::int16_t ns, std::int16_t ss, std::string remark) {
  // The seven int16_t counts could be swapped without a compiler error, so their order here, g, s,
  // w, ng, sg, ns, ss, must match day_counts.
  DayRecord r = testing::day_counts(g, s, w, ng, sg, ns, ss);
  r.day = day;
  r.seeing = std::move(seeing);
  r.ut = std::move(ut);
  r.remark = std::move(remark);
  return r;
}

class DayLineFile : public InTempDir {};

TEST_F(DayLineFile, AppendsOneLineAfterWhatTheReportHolds) {
  write_file("R.RAW", "header\r\n");
  AppendFile report = AppendFile::open("R.RAW");
  const auto day = record_of(15, " --- ", "1345", 0, 0, 0, -1, -1, -1, -1, "");
  write_day_line(report, day, "ABCD");
  write_day_line(report, day, "ABCD");
  report.close();
  const std::string line = format_day_line(day, "ABCD");
  EXPECT_EQ(read_file("R.RAW"), "header\r\n" + line + line);
}

TEST(DayLineFailure, AFullDiskIsAFileErrorThatNamesTheFile) {
  // /dev/full is a Linux device that opens normally and refuses each write for lack of space, so
  // no real disk has to be filled.
  AppendFile report = AppendFile::open("/dev/full");
  try {
    write_day_line(report, record_of(1, "G    ", "0800", 0, 0, 0, 0, 0, 0, 0, ""), "ABCD");
    FAIL() << "a write to a full disk reported success";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("/dev/full"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace spotentry
