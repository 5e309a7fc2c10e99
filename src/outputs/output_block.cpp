#include "outputs/output_block.h"

#include <algorithm>

namespace spotentry::analysis {

OutputBlock::OutputBlock(OutputFile& out, std::size_t size)
    : out_(&out), size_(size), block_(new char[size]), at_(block_.get()), end_(at_ + size) {}

OutputBlock::OutputBlock(std::size_t size)
    : out_(nullptr), size_(size), block_(new char[size]), at_(block_.get()), end_(at_ + size) {}

void OutputBlock::put_block(std::string_view text) {
  if (!out_ || static_cast<std::size_t>(end_ - at_) >= text.size()) return put(text);
  flush();
  out_->write(text);
}

void OutputBlock::flush() {
  out_->write(written());
  at_ = block_.get();
}

void OutputBlock::make_room(std::size_t size) {
  if (!out_) {
    // A kept block at least doubles, its text copied over.
    const std::size_t kept = written().size();
    size_ = std::max(2 * size_, kept + size);
    std::unique_ptr<char[]> grown(new char[size_]);
    std::memcpy(grown.get(), block_.get(), kept);
    block_ = std::move(grown);
    at_ = block_.get() + kept;
    end_ = block_.get() + size_;
    return;
  }
  flush();
  if (size <= size_) return;
  // A piece larger than the block (a very long text escaped) gets a block of its own size.
  size_ = size;
  block_.reset(new char[size_]);
  at_ = block_.get();
  end_ = at_ + size_;
}

}  // namespace spotentry::analysis
