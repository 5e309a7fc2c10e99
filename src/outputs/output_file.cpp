#include "outputs/output_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/files.h"
#include "common/line_reader.h"
#include "common/options.h"
#include "common/text.h"
#include "format/header_lines.h"
#include "format/observer_profile.h"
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

// What a name stands for: an existing file by its device and inode (so links and other names
// of it meet), a file yet to be made by its full path.
struct FileIdentity {
  bool exists = false;
  bool replaceable = true;  // a regular file, or none yet; a device or a pipe is written into
  dev_t device = 0;
  ino_t inode = 0;
  std::string path;

  bool operator==(const FileIdentity& other) const {
    if (exists != other.exists) return false;
    return exists ? device == other.device && inode == other.inode : path == other.path;
  }
};

FileIdentity identity_of(const std::string& name) {
  FileIdentity identity;
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0) {
    identity.exists = true;
    identity.replaceable = S_ISREG(info.st_mode);
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
  } else {
    // Neither call may throw: a library's message is no message for the observer.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(name, ignored);
    identity.path = std::filesystem::weakly_canonical(absolute, ignored).string();
  }
  return identity;
}

// The observer profile that sits beside a report: a run in the report's folder reads it.
std::string profile_beside(const std::string& report) {
  const auto slash = report.rfind('/');
  return slash == std::string::npos ? PROFILE_FILE_NAME
                                    : report.substr(0, slash + 1) + PROFILE_FILE_NAME;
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
  if (pending_.empty() && text.size() >= HAND_OVER_SIZE) {
    hand_over(text);  // a large piece goes to the file as it is, not copied aside first
    return;
  }
  pending_ += text;
  if (pending_.size() >= HAND_OVER_SIZE) {
    hand_over(pending_);
    pending_.clear();
  }
}

void OutputFile::hand_over(std::string_view text) {
  try {
    file_.write(text);
  } catch (const FileError& e) {
    failure_ = write_failure(name_, e);
  }
}

void OutputFile::commit() {
  if (name_.empty()) return;  // the caller flushes standard output
  if (!failure_) hand_over(pending_);
  pending_.clear();
  if (failure_) throw *failure_;
  try {
    file_.commit();
  } catch (const FileError& e) {
    throw write_failure(name_, e);
  }
}

std::optional<std::string> refused_output(const std::vector<std::string>& outputs,
                                          const std::vector<std::string>& inputs) {
  const auto refused = [](const std::string& output, const std::string& why) {
    return "cannot write " + visible_text(output) + ": " + why;
  };
  for (const std::string& output : outputs) {
    if (output.empty()) throw UsageError("an output's name is empty");
  }
  std::vector<std::string> profiles{PROFILE_FILE_NAME};
  for (const std::string& input : inputs) profiles.push_back(profile_beside(input));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const std::string& output = outputs[i];
    const FileIdentity out = identity_of(output);
    if (!out.replaceable) continue;
    for (const std::string& input : inputs) {
      if (out == identity_of(input)) {
        return refused(output,
                       "it is the input " + visible_text(input) + ", which it would replace");
      }
    }
    for (const std::string& profile : profiles) {
      if (out == identity_of(profile)) {
        return refused(output, "it is the observer profile " + visible_text(profile) +
                                   ", which it would replace");
      }
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (out == identity_of(outputs[j])) {
        return refused(output, "it is also the output " + visible_text(outputs[j]));
      }
    }
    if (out.exists && starts_as_a_report(output)) {
      return refused(output, "it is a report file, which it would replace");
    }
  }
  return std::nullopt;
}

}  // namespace spotentry::analysis
