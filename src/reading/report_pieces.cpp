#include "reading/report_pieces.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "common/files.h"
#include "format/report_text.h"
#include "reading/pieces_in_order.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

namespace {

constexpr std::size_t MOST_THREADS = 8;
constexpr std::uint64_t NO_CUT = UINT64_MAX;

// What one stretch of the file holds: where the first header block in it begins, and how many
// lines start in it before and after that.
struct Stretch {
  std::uint64_t cut = NO_CUT;
  long before_cut = 0;  // every line of the stretch when it has no cut
  long from_cut = 0;
};

// The lines that start in [from, to). A reader started a byte early finds the lines as the
// reader of the whole file does from the first line end on (an LF there may end a CR LF line);
// it reads on past `to` far enough to tell whether a banner line there is too long to be one.
Stretch look_at_stretch(int fd, std::uint64_t from, std::uint64_t to, FileSystem& files) {
  const std::uint64_t start = from == 0 ? 0 : from - 1;
  const std::size_t bytes = static_cast<std::size_t>(to - start) + REPORT_LINE_LIMITS.max_line + 1;
  LineReader reader(fd, {REPORT_LINE_LIMITS.max_line, bytes, REPORT_LINE_LIMITS.end_mark},
                    {start, 1}, files);
  Stretch stretch;
  Line line;
  while (reader.next(line) && line.offset < to) {
    if (line.offset < from) continue;  // the end of a line that began before the stretch
    if (stretch.cut == NO_CUT && from != 0 && !line.too_long && begins_header_block(line.text)) {
      stretch.cut = line.offset;
    }
    ++(stretch.cut == NO_CUT ? stretch.before_cut : stretch.from_cut);
  }
  return stretch;
}

}  // namespace

std::size_t reading_threads(const PieceReading& reading) {
  if (reading.threads > 0) return reading.threads;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MOST_THREADS);
}

namespace {

std::vector<ReportPiece> cut_at_header_blocks(int fd, const PieceReading& reading) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw FileError(std::strerror(errno));
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (!S_ISREG(info.st_mode) || size < reading.smallest_file || size == 0) return {};
  // The first stretch holds the first line's start, after a byte-order mark.
  const std::uint64_t stretch_bytes = std::max<std::uint64_t>(reading.piece_bytes, 4);
  const std::size_t stretches = static_cast<std::size_t>((size - 1) / stretch_bytes + 1);

  std::vector<Stretch> found(slots(reading_threads(reading)));
  std::vector<ReportPiece> pieces{{{0, 1}, SIZE_MAX}};
  long lines_before = 0;  // that start before the stretch being taken
  pieces_in_order(
      stretches, reading_threads(reading),
      [&](std::size_t i, std::size_t slot) {
        found[slot] = look_at_stretch(fd, i * stretch_bytes,
                                      std::min(size, (i + 1) * stretch_bytes), *reading.files);
      },
      [&](std::size_t, std::size_t slot) {
        const Stretch& stretch = found[slot];
        if (stretch.cut != NO_CUT) {
          ReportPiece& before = pieces.back();
          before.bytes = static_cast<std::size_t>(stretch.cut - before.start.offset);
          pieces.push_back({{stretch.cut, 1 + lines_before + stretch.before_cut}, SIZE_MAX});
        }
        lines_before += stretch.before_cut + stretch.from_cut;
        return true;
      });
  if (pieces.size() < 2) return {};
  return pieces;
}

}  // namespace

std::vector<ReportPiece> cut_report(int fd, const PieceReading& reading) {
  try {
    return cut_at_header_blocks(fd, reading);
  } catch (const FileError&) {
    // Read whole, the file fails where it fails, after what the lines before gave.
    return {};
  }
}

}  // namespace spotentry::analysis
