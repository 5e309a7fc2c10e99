// A text in memory opened as a read-only file, for the readers that take a FILE*.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace spotentry::testing {

class TextFile {
 public:
  explicit TextFile(const std::string& text) : text_(text) {
    file_ = fmemopen(text_.data(), text_.size(), "rb");
    EXPECT_NE(file_, nullptr);
  }
  ~TextFile() {
    if (file_) std::fclose(file_);
  }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::string text_;
  std::FILE* file_ = nullptr;
};

}  // namespace spotentry::testing
