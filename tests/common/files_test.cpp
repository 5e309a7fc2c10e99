#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace spotentry {
namespace {

using FileLayer = testing::InTempDir;

std::string failure_of(void (*action)()) {
  try {
    action();
  } catch (const FileError& e) {
    return e.what();
  }
  return "no failure";
}

TEST_F(FileLayer, WritingEmptiesAnExistingFile) {
  write_file("a.txt", "old contents\r\n");
  TextFile file = TextFile::open_for_writing("a.txt");
  file.write("new\r\n");
  file.close();
  EXPECT_EQ(read_file("a.txt"), "new\r\n");
}

struct AppendCase {
  const char* name;
  std::string before;
  std::string after;  // once "NEW\r\n" is appended
};

class Appending : public testing::InTempDir, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(Appending, NewTextGoesAfterTheTextOrFromTheEndMarkOn) {
  const auto& c = GetParam();
  if (c.before != "<missing>") write_file("r.raw", c.before);
  // Opening alone changes nothing in an existing file, not even the mark.
  TextFile::open_for_appending("r.raw").close();
  EXPECT_EQ(read_file("r.raw"), c.before == "<missing>" ? "" : c.before);
  TextFile file = TextFile::open_for_appending("r.raw");
  file.write("NEW\r\n");
  file.write("MORE\r\n");
  file.close();
  EXPECT_EQ(read_file("r.raw"), c.after + "MORE\r\n");
}

const std::string FAR = std::string(198, 'a') + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Appending,
    ::testing::Values(
        AppendCase{"Missing", "<missing>", "NEW\r\n"}, AppendCase{"Empty", "", "NEW\r\n"},
        AppendCase{"Plain", "day\r\n", "day\r\nNEW\r\n"},
        AppendCase{"MarkAtEnd", "day\r\n\x1a", "day\r\nNEW\r\n"},
        // Everything from the first mark in the last 128 bytes on is not text.
        AppendCase{"MarkWithJunkAfter", "day\r\n\x1ajunk\x1a\x1a", "day\r\nNEW\r\n"},
        // A mark further from the end than 128 bytes is part of the text.
        AppendCase{"MarkFarFromTheEnd", "x\x1a" + FAR, "x\x1a" + FAR + "NEW\r\n"},
        AppendCase{"OnlyAMark", "\x1a", "NEW\r\n"},
        // A torn or hand-edited last line is ended before the new text.
        AppendCase{"LastLineWithoutLineEnd", "day\r\ntorn", "day\r\ntorn\r\nNEW\r\n"},
        AppendCase{"LastLineEndsInCR", "day\r\ntorn\r", "day\r\ntorn\r\nNEW\r\n"},
        AppendCase{"TornLineBeforeTheMark", "day\r\ntorn\x1a", "day\r\ntorn\r\nNEW\r\n"},
        AppendCase{"LoneLineFeed", "day\n", "day\nNEW\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileLayer, FailuresNameTheFileAndTheReason) {
  EXPECT_EQ(failure_of([] { TextFile::open_for_reading("missing.txt"); }),
            "cannot open for reading missing.txt: No such file or directory");
  std::filesystem::create_directory("folder");
  EXPECT_EQ(failure_of([] { TextFile::open_for_appending("folder"); }),
            "cannot open for appending folder: Is a directory");
  EXPECT_EQ(failure_of([] { TextFile::open_for_appending(std::string("\x1b")); }),
            "cannot open for appending ^[: the name holds a control character");
  EXPECT_EQ(failure_of([] { TextFile::open_for_appending(std::string("\0H", 2)); }),
            "cannot open for appending ^@H: the name holds a control character");
  EXPECT_EQ(failure_of([] {
              TextFile full = TextFile::open_for_appending("/dev/full");
              full.write("a day\r\n");
            }),
            "cannot write /dev/full: No space left on device");
  EXPECT_FALSE(std::filesystem::exists(std::string("\x1b")));
}

TEST_F(FileLayer, CloseAllClosesEveryOpenFile) {
  TextFile a = TextFile::open_for_writing("a.txt");
  TextFile b = TextFile::open_for_writing("b.txt");
  TextFile moved = std::move(b);
  close_all_files();
  EXPECT_FALSE(a.is_open());
  EXPECT_FALSE(moved.is_open());
  EXPECT_THROW(a.write("x"), FileError);
}

}  // namespace
}  // namespace spotentry
