// Where a command's output goes: standard output, or a named file written through the one
// atomic-replace writer (common/replace_file.h), so the file is never seen half-written and an
// older file stays whole when the command fails. A name that is a device or a pipe is written
// directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/replace_file.h"

namespace spotentry::analysis {

class OutputFile {
 public:
  // Standard output when `name` is empty. Throws FileError "cannot write NAME: <reason>" when
  // the file cannot be replaced.
  explicit OutputFile(const std::optional<std::string>& name);

  // Text for a named file is gathered and handed over in large pieces; a failure is kept for
  // commit(), so a command's loop never meets it half-way.
  void write(std::string_view text);
  // Puts the file in place. Throws FileError when any write failed.
  void commit();

 private:
  void hand_over(std::string_view text);

  std::string name_;     // as given, for messages; empty for standard output
  std::string pending_;  // written but not yet handed to the file
  std::optional<FileError> failure_;
  ReplaceFile file_;
};

// Why the outputs of a command must not be written, as the message that says so, naming both
// files: an output that is the same file (by device and inode, through links) as one of
// `inputs` (reports, a reference), as the SPROFILE.DAT of the working folder or of an input's
// folder, or as another output, or a report file of its own, would be replaced by the output.
// Nothing when every output may be written. Every command that writes files checks them here
// before it reads anything. An output that is a device or a pipe is written into, not replaced,
// and passes. Throws UsageError for an output whose name is empty.
std::optional<std::string> refused_output(const std::vector<std::string>& outputs,
                                          const std::vector<std::string>& inputs);

}  // namespace spotentry::analysis
