#include "outputs/output_block.h"

namespace spotentry::analysis {

OutputBlock::OutputBlock(OutputFile& out, std::size_t size)
    : out_(out), size_(size), block_(new char[size]), at_(block_.get()), end_(at_ + size) {}

void OutputBlock::flush() {
  out_.write({block_.get(), static_cast<std::size_t>(at_ - block_.get())});
  at_ = block_.get();
}

void OutputBlock::make_room(std::size_t size) {
  flush();
  if (size <= size_) return;
  // A piece larger than the block (a very long text escaped) gets a block of its own size.
  size_ = size;
  block_.reset(new char[size_]);
  at_ = block_.get();
  end_ = at_ + size_;
}

}  // namespace spotentry::analysis
