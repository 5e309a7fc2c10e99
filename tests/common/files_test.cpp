/*
 * Checks that a failed open for reading reports the action, the file name and the reason, each
 * case running through a helper that returns the failure's message.
 */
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

TEST_F(FileLayer, ReadingFailuresNameTheFileAndTheReason) {
  EXPECT_EQ(file_failure_of([] { TextFile::open_for_reading("missing.txt"); }),
            "cannot open for reading missing.txt: No such file or directory");
  std::filesystem::create_directory("folder");
  // Linux lets a directory be opened read-only, so a successful open alone would not give this
  // message.
  EXPECT_EQ(file_failure_of([] { TextFile::open_for_reading("folder"); }),
            "cannot open for reading folder: Is a directory");
  // Byte 0x1b is shown as ^[ (0x1b + 0x40 is '['), which keeps the raw escape out of the message.
  EXPECT_EQ(file_failure_of([] { TextFile::open_for_reading(std::string("\x1b")); }),
            "cannot open for reading ^[: the name holds a control character");
}

}  // namespace
}  // namespace spotentry
