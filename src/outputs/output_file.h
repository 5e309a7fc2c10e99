// Where a command's output goes: standard output, or a named file that is written under a
// temporary name beside it and renamed over it once complete, so the file is never seen
// half-written and an older file stays whole when the command fails. A name that is a device
// or a pipe is written directly.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spotentry::analysis {

class OutputFile {
 public:
  // Standard output when `name` is empty. Throws FileError "cannot write NAME: <reason>" when
  // the temporary file cannot be made.
  explicit OutputFile(const std::optional<std::string>& name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view text);
  // Puts the file in place (on the disk first). Throws FileError when any write failed.
  void commit();

 private:
  [[noreturn]] void fail(int error);

  std::string name_;            // as given, for messages
  std::string target_;          // what the temporary file is renamed to
  std::string temporary_name_;  // empty when writing directly
  std::FILE* file_ = nullptr;
};

// Why `output` must not be written: it is one of `inputs` (under any name or link), or a report
// file of its own (its first line is a report's banner), which the output would replace; nothing
// when it is neither, as for a new file, a device or a pipe.
std::optional<std::string> report_overwritten_by(const std::string& output,
                                                 const std::vector<std::string>& inputs);

}  // namespace spotentry::analysis
