// Report files opened for the commands, and their items read one by one.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "reading/report_reader.h"

namespace spotentry::analysis {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Throws FileError "cannot read NAME: <the system's reason>".
OpenFile open_report(const std::string& name);

// Gives every item of the report to `each`, in file order. A read error throws FileError as
// open_report does.
void read_report(const std::string& name, std::FILE* file,
                 const std::function<void(const ReportItem&)>& each);

// "NAME: 2 unreadable lines left out; 'spotentry check' lists them", for a command that passes
// over the unreadable lines of a report.
std::string unreadable_lines_left_out(const std::string& name, long count);

}  // namespace spotentry::analysis
