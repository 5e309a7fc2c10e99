// Writes that fail for want of space leave the file as it was before them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/append_file.h"
#include "common/files.h"
#include "common/replace_file.h"
#include "support/small_disk.h"

namespace spotentry {
namespace {

using FullDisk = testing::OnSmallDisk;

const std::string DAY_LINE =
    "   7   G      0930     3    12    42     2     1     8     4 | ABCD |  faculae\r\n";

// Earlier days that leave 30 bytes free in the file's last block of the disk, so a day line
// is partly taken before the disk runs out.
std::string days_leaving_room(std::size_t room) {
  std::string days;
  while (days.size() + DAY_LINE.size() <= 4096 - room) days += DAY_LINE;
  days += std::string(4096 - room - days.size() - 2, 'x') + "\r\n";
  return days;
}

TEST_F(FullDisk, AFailedWriteLeavesTheFileAsItWas) {
  const std::string report = std::string(DISK) + "/R.RAW";
  const std::string filler = std::string(DISK) + "/filler";
  const std::string days = days_leaving_room(30);
  for (const std::string& before : {days, days + "\x1a"}) {
    SCOPED_TRACE(before.back() == '\x1a' ? "ending in an end-of-file mark" : "ending in CR LF");
    write_file(report, before);
    fill_disk(filler);
    AppendFile file = AppendFile::open(report);
    try {
      file.write(DAY_LINE);
      ADD_FAILURE() << "the write did not fail";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "cannot write " + report + ": No space left on device");
    }
    file.close();
    EXPECT_EQ(read_file(report), before);

    // The next run, once there is room again, adds whole lines after the old ones.
    std::filesystem::remove(filler);
    file = AppendFile::open(report);
    file.write(DAY_LINE);
    file.close();
    EXPECT_EQ(read_file(report), days + DAY_LINE);
  }
}

// A file written anew on a full disk: the old one stays whole and the temporary file goes.
TEST_F(FullDisk, AFailedReplaceKeepsTheOldFile) {
  const std::string report = std::string(DISK) + "/R.RAW";
  const std::string days = days_leaving_room(30);
  write_file(report, days);
  fill_disk(std::string(DISK) + "/filler");
  try {
    ReplaceFile file = ReplaceFile::open(report);
    file.write(days + DAY_LINE);
    file.commit();
    ADD_FAILURE() << "the replace did not fail";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot write " + report + ": No space left on device");
  }
  EXPECT_EQ(read_file(report), days);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(DISK)) ++entries;
  EXPECT_EQ(entries, 2u);  // the report and the filler
}

}  // namespace
}  // namespace spotentry
