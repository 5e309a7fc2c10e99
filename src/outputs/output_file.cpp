#include "outputs/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/files.h"
#include "common/line_reader.h"
#include "format/header_lines.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

namespace {

constexpr mode_t NEW_FILE_MODE = 0666;

// "dir/.name.XXXXXX" beside "dir/name": the same file system, so the rename cannot fail for
// crossing one.
std::string temporary_pattern(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  return folder + "." + base + ".XXXXXX";
}

// The mode the file keeps when it is replaced, or what a new file would get.
mode_t mode_for(const std::string& name) {
  struct stat existing {};
  if (::stat(name.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return NEW_FILE_MODE & ~mask;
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
  if (!name) {
    file_ = stdout;
    return;
  }
  name_ = *name;
  // Through a link the file it points to is replaced, not the link.
  std::string target = name_;
  struct stat link {};
  if (::lstat(name_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char* resolved = ::realpath(name_.c_str(), nullptr);
    if (resolved) {
      target = resolved;
      std::free(resolved);
    }
  }
  // A device or a pipe (say /dev/null) is written as it is: a file renamed over it would take
  // its place.
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    file_ = std::fopen(name_.c_str(), "wb");
    if (!file_) fail(errno);
    return;
  }
  target_ = target;
  std::string pattern = temporary_pattern(target_);
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) fail(errno);
  // The destructor does not run for a constructor that throws: clean up here.
  const auto give_up = [&](int error) {
    ::close(fd);
    ::unlink(pattern.c_str());
    fail(error);
  };
  if (::fchmod(fd, mode_for(target_)) != 0) give_up(errno);
  file_ = ::fdopen(fd, "wb");
  if (!file_) give_up(errno);
  temporary_name_ = pattern;
}

OutputFile::~OutputFile() {
  if (file_ && file_ != stdout) std::fclose(file_);
  if (!temporary_name_.empty()) ::unlink(temporary_name_.c_str());
}

void OutputFile::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file_);
}

void OutputFile::commit() {
  if (file_ == stdout) return;  // the caller flushes standard output
  if (std::fflush(file_) != 0 || std::ferror(file_)) fail(errno);
  if (!temporary_name_.empty() && ::fsync(::fileno(file_)) != 0) fail(errno);
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) fail(errno);
  if (temporary_name_.empty()) return;
  if (std::rename(temporary_name_.c_str(), target_.c_str()) != 0) fail(errno);
  temporary_name_.clear();
}

void OutputFile::fail(int error) {
  if (error == 0) error = EIO;
  throw FileError("cannot write " + name_ + ": " + std::strerror(error));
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
