// A test folder with a 16 KB tmpfs mounted at disk/, so writes can be made to fail for want of
// space. Mounting needs root (CI runs the tests as root); where it fails the test is skipped.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace spotentry::testing {

class OnSmallDisk : public InTempDir {
 protected:
  static constexpr const char* DISK = "disk";

  void SetUp() override {
    InTempDir::SetUp();
    std::filesystem::create_directory(DISK);
    const std::string where = (dir() / DISK).string();
    if (::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=16k") != 0) {
      GTEST_SKIP() << "cannot mount a small tmpfs (" << std::strerror(errno)
                   << "); this full-disk test needs root";
    }
    mounted_ = true;
  }

  void TearDown() override {
    if (mounted_) {
      std::filesystem::current_path(dir());
      const std::string where = (dir() / DISK).string();
      if (::umount(where.c_str()) != 0) ::umount2(where.c_str(), MNT_DETACH);
    }
    InTempDir::TearDown();
  }

  // Takes all the space that is left on the disk with the file `name`.
  static void fill_disk(const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string chunk(512, 'f');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
  }

 private:
  bool mounted_ = false;
};

}  // namespace spotentry::testing
