// Writes a large report for bench/report_tools.sh:
//   report_maker FILE MEGABYTES [MONTHS]
// MONTHS (default 0): 0 for months that never come twice, else the number of months the file
// goes round. Prints the file's bytes, days and header blocks.
#include <cstdio>
#include <cstdlib>

#include "large_report.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: report_maker FILE MEGABYTES [MONTHS]\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  const long bytes = std::atol(argv[2]) * 1000L * 1000L;
  const long months = argc == 4 ? std::atol(argv[3]) : 0;
  const spotentry::bench::ReportSize size =
      spotentry::bench::write_large_report(file, bytes, months);
  if (std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("%ld bytes, %ld days, %ld header blocks\n", size.bytes, size.days, size.months);
  return 0;
}
