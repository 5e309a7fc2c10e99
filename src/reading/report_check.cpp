#include "reading/report_check.h"

#include <charconv>
#include <optional>
#include <vector>

#include "common/files.h"
#include "reading/pieces_in_order.h"
#include "reading/report_file.h"
#include "reading/report_problems.h"

namespace spotentry::analysis {

namespace {

// Written out by the reader of a whole file once it holds this much.
constexpr std::size_t WRITTEN_FROM = 64 * 1024;

// What checking a piece of a file (or the whole of it) found.
struct PieceCheck {
  ProblemFinder finder;
  CheckCounts counts;
  std::string text;                    // the lines to print
  std::optional<std::string> failure;  // the system's reason, when a read failed
};

void write(const std::string& text, std::FILE* out) {
  std::fwrite(text.data(), 1, text.size(), out);
}

// Looks at every item `reader` gives; `out`, when given, takes the text as it grows.
void check_items(const std::string& name, ReportReader& reader, bool quiet, PieceCheck& check,
                 std::FILE* out) {
  std::vector<Problem> found;
  try {
    while (const ReportItem* item = reader.next()) {
      if (std::holds_alternative<DayLine>(*item)) ++check.counts.days;
      found.clear();
      check.finder.look_at(*item, found);
      for (const Problem& problem : found) {
        ++(problem.warning ? check.counts.warnings : check.counts.problems);
        if (quiet) continue;
        check.text += name;
        check.text += ':';
        char digits[24];
        check.text.append(digits, std::to_chars(digits, digits + sizeof digits, problem.line).ptr);
        check.text += problem.warning ? ": warning: " : ": ";
        check.text += problem.message;
        check.text += '\n';
      }
      if (out && check.text.size() >= WRITTEN_FROM) {
        write(check.text, out);
        check.text.clear();
      }
    }
  } catch (const FileError& e) {
    check.failure = e.what();
  }
}

void check_piece(const std::string& name, int fd, const ReportPiece& piece,
                 const PieceReading& reading, bool quiet, PieceCheck& check, std::FILE* out) {
  ReportReader reader(fd, piece.start, piece.bytes, *reading.files);
  check_items(name, reader, quiet, check, out);
}

CheckCounts add(CheckCounts total, const CheckCounts& more) {
  total.days += more.days;
  total.problems += more.problems;
  total.warnings += more.warnings;
  return total;
}

}  // namespace

CheckCounts check_report(const std::string& name, std::FILE* file, bool quiet, std::FILE* out,
                         const PieceReading& reading) {
  const int fd = ::fileno(file);
  const std::vector<ReportPiece> pieces = cut_report(fd, reading);
  if (pieces.empty()) {
    PieceCheck whole;
    ReportReader reader(file);
    check_items(name, reader, quiet, whole, out);
    write(whole.text, out);
    if (whole.failure) cannot_read(name, *whole.failure);
    return whole.counts;
  }

  const std::size_t threads = reading_threads(reading);
  std::vector<PieceCheck> checked(slots(threads));
  CheckCounts total;
  ProblemFinder before;  // as it stands after the pieces taken so far
  std::optional<std::string> failure;
  // Nothing is held when only the counts are written.
  const auto written_as_found = [&](const ReportPiece& piece) {
    return !quiet && too_large_to_hold(piece, reading);
  };
  pieces_in_order(
      pieces.size(), threads,
      [&](std::size_t i, std::size_t slot) {
        checked[slot] = PieceCheck{};
        if (written_as_found(pieces[i])) return;
        check_piece(name, fd, pieces[i], reading, quiet, checked[slot], nullptr);
      },
      [&](std::size_t i, std::size_t slot) {
        PieceCheck& check = checked[slot];
        // Days keyed twice or out of order across the cut: read again after what came before.
        // A piece small enough to hold is held again (written as found, the whole check of a
        // report of many blocks of one month took a third longer, in three runs each).
        if (written_as_found(pieces[i]) || check.finder.may_differ_after(before)) {
          check = PieceCheck{before, {}, {}, {}};
          check_piece(name, fd, pieces[i], reading, quiet, check,
                      written_as_found(pieces[i]) ? out : nullptr);
        }
        write(check.text, out);
        total = add(total, check.counts);
        if (check.failure) {
          failure = check.failure;
          return false;
        }
        if (check.finder.saw_days()) before = std::move(check.finder);
        return true;
      });
  if (failure) cannot_read(name, *failure);
  return total;
}

}  // namespace spotentry::analysis
