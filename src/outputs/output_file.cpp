#include "outputs/output_file.h"

#include <sys/stat.h>

#include <cstdio>

#include "common/files.h"
#include "common/line_reader.h"
#include "format/header_lines.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

namespace {

constexpr std::size_t HAND_OVER_SIZE = 1 << 16;

// The commands say "cannot write NAME" of every failure of their output, the making of it too.
FileError write_failure(const std::string& name, const FileError& error) {
  return file_error(name, "write", error.reason());
}

// Whether the file's first line is the banner a report begins with.
bool starts_as_a_report(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) return false;
  Line first;
  bool report = false;
  try {
    LineReader lines(::fileno(file), REPORT_LINE_LIMITS);
    report = lines.next(first) && first.text.starts_with(BANNER_START);
  } catch (const FileError&) {
  }
  std::fclose(file);
  return report;
}

}  // namespace

OutputFile::OutputFile(const std::optional<std::string>& name) {
  if (!name) return;
  name_ = *name;
  try {
    file_ = ReplaceFile::open(name_, ReplaceFile::Devices::WRITE_INTO);
  } catch (const FileError& e) {
    throw write_failure(name_, e);
  }
}

void OutputFile::write(std::string_view text) {
  if (name_.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return;
  }
  if (failure_) return;
  pending_ += text;
  if (pending_.size() >= HAND_OVER_SIZE) hand_over();
}

void OutputFile::hand_over() {
  try {
    file_.write(pending_);
  } catch (const FileError& e) {
    failure_ = write_failure(name_, e);
  }
  pending_.clear();
}

void OutputFile::commit() {
  if (name_.empty()) return;  // the caller flushes standard output
  if (!failure_) hand_over();
  if (failure_) throw *failure_;
  try {
    file_.commit();
  } catch (const FileError& e) {
    throw write_failure(name_, e);
  }
}

std::optional<std::string> report_overwritten_by(const std::string& output,
                                                 const std::vector<std::string>& inputs) {
  struct stat out {};
  // A device or a pipe is written into, not replaced: reading it first took nothing from it.
  if (::stat(output.c_str(), &out) != 0 || !S_ISREG(out.st_mode)) return std::nullopt;
  for (const auto& input : inputs) {
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
      return "it is the report " + input + ", which it would replace";
    }
  }
  if (starts_as_a_report(output)) return "it is a report file, which it would replace";
  return std::nullopt;
}

}  // namespace spotentry::analysis
