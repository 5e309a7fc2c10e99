#include "common/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_failure.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using testing::file_failure_of;
using FileLayer = testing::InTempDir;

TEST_F(FileLayer, ReadsLinesWithEitherLineEndUpToTheEndMark) {
  write_file("a.txt", "one\r\ntwo\nthree\r\n\r\nfour\x1a" "after the mark\r\n");
  TextFile file = TextFile::open_for_reading("a.txt");
  EXPECT_EQ(file.read_line(), "one");
  EXPECT_EQ(file.read_line(), "two");
  EXPECT_EQ(file.read_line(), "three");
  EXPECT_EQ(file.read_line(), "");
  EXPECT_FALSE(file.at_end());
  EXPECT_EQ(file.read_line(), "four");
  EXPECT_TRUE(file.at_end());
  EXPECT_THROW(file.read_line(), FileError);
}

TEST_F(FileLayer, LastLineWithoutLineEndIsStillALine) {
  write_file("a.txt", "only");
  TextFile file = TextFile::open_for_reading("a.txt");
  EXPECT_EQ(file.read_line(), "only");
  EXPECT_TRUE(file.at_end());
}

TEST_F(FileLayer, OverlongLinesAreCutAndTheRestPassedOver) {
  write_file("a.txt", std::string(100000, 'x') + "\r\nnext\r\n");
  TextFile file = TextFile::open_for_reading("a.txt");
  EXPECT_EQ(file.read_line(), std::string(TextFile::MAX_LINE, 'x'));
  EXPECT_EQ(file.read_line(), "next");
}

TEST_F(FileLayer, ReadingFailuresNameTheFileAndTheReason) {
  EXPECT_EQ(file_failure_of([] { TextFile::open_for_reading("missing.txt"); }),
            "cannot open for reading missing.txt: No such file or directory");
  std::filesystem::create_directory("folder");
  EXPECT_EQ(file_failure_of([] { TextFile::open_for_reading("folder"); }),
            "cannot open for reading folder: Is a directory");
  EXPECT_EQ(file_failure_of([] { TextFile::open_for_reading(std::string("\x1b")); }),
            "cannot open for reading ^[: the name holds a control character");
}

}  // namespace
}  // namespace spotentry
