// One report file checked for `spotentry check`: its problems as the lines the command prints,
// in file order, and their counts. A large file is read in pieces on several threads.
#pragma once

#include <cstdio>
#include <string>

#include "reading/report_pieces.h"

namespace spotentry::analysis {

struct CheckCounts {
  long days = 0;  // day lines read
  long problems = 0;
  long warnings = 0;
};

// Checks the report `name`, open as `file`, writing each problem to `out` as
// "NAME:LINE: message" ("NAME:LINE: warning: message"), unless `quiet`. Throws FileError
// "cannot read NAME: reason" once the problems of the lines before the failure are written.
CheckCounts check_report(const std::string& name, std::FILE* file, bool quiet, std::FILE* out,
                         const PieceReading& reading = {});

}  // namespace spotentry::analysis
