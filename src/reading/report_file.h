// Report files opened for the commands, and their items read one by one.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "common/files.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Throws FileError "cannot read NAME: <the system's reason>", also for a folder or a device
// (which may never end); a pipe is read as it comes.
OpenFile open_report(const std::string& name);

[[noreturn]] void cannot_read(const std::string& name, const std::string& reason);

// What `read` gives, a reading of the report `name`; a read error it meets (FileError with the
// system's reason) throws FileError as open_report does.
template <typename Read>
auto reading_of(const std::string& name, Read&& read) {
  try {
    return read();
  } catch (const FileError& e) {
    cannot_read(name, e.what());
  }
}

// Gives every item of the report to `each`, in file order (an item lasts until `each` returns).
// A read error throws FileError as open_report does.
template <typename Each>
void read_report(const std::string& name, std::FILE* file, Each&& each) {
  ReportReader reader(file);
  reading_of(name, [&] {
    while (const ReportItem* item = reader.next()) each(*item);
  });
}

// "NAME: 2 unreadable lines left out; 'spotentry check' lists them", for a command that passes
// over the unreadable lines of a report.
std::string unreadable_lines_left_out(const std::string& name, long count);

}  // namespace spotentry::analysis
