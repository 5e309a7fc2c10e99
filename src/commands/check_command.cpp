/*
 * Runs the check subcommand: parses the options, checks the files in the order given, prints a
 * summary line for each one read to its end, and folds the results into one exit status. A file
 * that cannot be read does not stop the ones after it. Usage errors are not caught here and pass
 * to the caller.
 */
#include "commands/check_command.h"

#include <cstdio>
#include <vector>

#include "commands/subcommands.h"
#include "common/files.h"
#include "reading/report_check.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

const char* const CHECK_HELP =
    "usage: spotentry check [--quiet] FILE...\n"
    "\n"
    "Reads report files and lists every problem, one per line, as FILE:LINE: message, then one\n"
    "summary line per file. It finds: the group, spot and Wolf number checks that fail where\n"
    "their counts are given; days that are not days of the header's month; a day keyed twice\n"
    "(saying whether the two lines differ); universal times that are no time of day; seeings\n"
    "with characters the seeing field cannot take; day lines before any header; broken header\n"
    "blocks; lines that are neither header nor day lines. Days out of order are a warning, and so\n"
    "is a line cut after all its counts (it is read from them); one cut inside them is "
    "unreadable.\n"
    "\n"
    "  --quiet   print only the summary lines\n"
    "  --help    print this text and stop\n"
    "  --        end the options: every argument after it is a file\n"
    "\n"
    "Exit status: 0 when no problem was found (warnings allowed), 1 when one was, 2 when a file\n"
    "could not be read.\n";

namespace {

struct CheckOptions {
  bool quiet = false;
  std::vector<std::string> files;
};

CheckOptions parse_check_options(const std::vector<std::string>& arguments) {
  CheckOptions options;
  // The lambda writes into the local options by reference, so the table is used only while they
  // are in scope.
  const Option table[] = {
      flag("quiet", [&] { options.quiet = true; }),
  };
  options.files = parse_options(table, arguments);
  if (options.files.empty()) throw UsageError("check needs at least one report file");
  return options;
}

std::string counted(long count, const char* one, const char* many) {
  // Only a count of exactly 1 takes the singular, so 0 gives "0 day lines".
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Checks one file; false when it could not be read to its end.
bool check_file(const std::string& name, bool quiet, bool& problems_found) {
  CheckCounts counts;
  try {
    const OpenFile file = open_report(name);
    // The counts are assigned only if the whole check returns; when it throws, the file gets no
    // summary and leaves problems_found as it was.
    counts = check_report(name, file.get(), quiet, stdout);
  } catch (const FileError& e) {
    // Pushes out the problem lines still buffered on stdout, so that they come before the error
    // message.
    std::fflush(stdout);
    say(e.what());
    return false;
  }
  std::string summary =
      name + ": " + counted(counts.days, "day line", "day lines") + ", " +
      (counts.problems == 0 ? "no problems" : counted(counts.problems, "problem", "problems"));
  // Warnings extend the summary but do not touch problems_found, so a file with warnings alone
  // still gives status 0: "A.RAW: 1 day line, no problems, 2 warnings".
  if (counts.warnings > 0) summary += ", " + counted(counts.warnings, "warning", "warnings");
  std::printf("%s\n", summary.c_str());
  // Set but never cleared, because the flag is shared by all the files and a later file without
  // problems must not undo it.
  if (counts.problems > 0) problems_found = true;
  return true;
}

}  // namespace

int run_check_command(const std::vector<std::string>& arguments) {
  const CheckOptions options = parse_check_options(arguments);
  bool problems_found = false;
  bool all_read = true;
  for (const auto& name : options.files) {
    if (!check_file(name, options.quiet, problems_found)) all_read = false;
  }
  // An unreadable file outranks problems found in other files, since the check as a whole is then
  // incomplete.
  if (!all_read) return EXIT_UNREADABLE;
  return problems_found ? EXIT_PROBLEMS : 0;
}

}  // namespace spotentry::analysis
