// A large report file cut into pieces to be read side by side, each by a ReportReader of its own.
// A piece begins where a header block begins (the reader of the whole file starts a header there
// whatever came before), and numbers its lines as the file does, so the pieces read one after
// another give the items one reader of the whole file gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/file_system.h"
#include "common/line_reader.h"

namespace spotentry::analysis {

// How a report is read in pieces: the program's settings, which tests make small.
struct PieceReading {
  // 0: as many as the machine has cores, at most 8.
  std::size_t threads = 0;
  // A smaller file is read on one thread, in a few milliseconds: below about 3 MB, starting the
  // threads and cutting the file cost more than they save.
  std::uint64_t smallest_file = 4 << 20;
  // How far apart the cuts are looked for. What a piece finds (a warning for each of its days,
  // when its months came before) is held until the pieces before it are through, 2 pieces a
  // thread: at 256 KB that is about 10 MB, with threads still busy. A piece is a header block
  // or more.
  std::uint64_t piece_bytes = 256 << 10;
  // What the pieces are read through: a test makes a read fail.
  FileSystem* files = &system_files();
  // What a piece finds waits in memory until its turn, and a piece may be a long header block
  // of any size: a larger piece is left to the calling thread, which writes what it finds as it
  // goes, as the reader of the whole file does.
  std::uint64_t largest_held = 1 << 20;
};

// The threads to read with.
std::size_t reading_threads(const PieceReading& reading);

struct ReportPiece {
  LineStart start;
  std::size_t bytes = SIZE_MAX;  // SIZE_MAX for the last: read to the file's end, grown or not
};

// What a piece finds is not held for it: the piece is read on the calling thread when its turn
// comes. So is the last piece, read to wherever the file ends by then.
inline bool too_large_to_hold(const ReportPiece& piece, const PieceReading& reading) {
  return piece.bytes > reading.largest_held;
}

// The pieces of the open report `fd`, in file order; none, so that the file is read whole, for a
// pipe, a file smaller than reading.smallest_file, a file without a header block to cut at, or
// one that could not be looked at (read whole, it gives its error where it fails).
std::vector<ReportPiece> cut_report(int fd, const PieceReading& reading);

}  // namespace spotentry::analysis
