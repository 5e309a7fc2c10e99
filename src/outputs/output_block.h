// One large block of output that a command's records are written straight into, and that goes
// to the output file whole each time it fills: a record costs no string of its own and the
// output is written in large pieces.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "outputs/output_file.h"

namespace spotentry::analysis {

class OutputBlock {
 public:
  explicit OutputBlock(OutputFile& out, std::size_t size = 1 << 20);
  // A block kept whole, for text that waits its turn to go out: it grows instead.
  explicit OutputBlock(std::size_t size);

  // Room for `size` more bytes at the end, where the caller writes them before it calls
  // advance(); the block goes out first when it has not that room left.
  char* room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) make_room(size);
    return at_;
  }
  // The bytes up to `to`, within the room given, are written.
  void advance(char* to) { at_ = to; }
  // advance(to), then room(size): for a record that makes its room piece by piece.
  char* room_at(char* to, std::size_t size) {
    at_ = to;
    return room(size);
  }

  void put(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    at_ += text.size();
  }

  // Text made in a block of its own: copied in when it fits the room left (or the block is
  // kept), else handed to the output file after what this block holds.
  void put_block(std::string_view text);

  // Hands what is written so far to the output file.
  void flush();

  // A kept block's text so far, and that text dropped (its room stays).
  std::string_view written() const {
    return {block_.get(), static_cast<std::size_t>(at_ - block_.get())};
  }
  void clear() { at_ = block_.get(); }

 private:
  void make_room(std::size_t size);

  OutputFile* out_;  // null for a kept block
  std::size_t size_;
  std::unique_ptr<char[]> block_;
  char* at_;
  char* end_;
};

}  // namespace spotentry::analysis
