/*
 * Exports one report either straight through the caller's writer or piece by piece. When the
 * report is cut, a first step formats each piece into a slot's own block, and a second step, run
 * in file order, passes that block, its notes and its failure on to the caller. Only the second
 * step touches the caller's writer, `say_note` and the running count, so the pieces being read
 * share none of them.
 */
#include "outputs/export_report.h"

#include <optional>

#include "common/files.h"
#include "reading/pieces_in_order.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

namespace {

// A kept block starts at this size and grows to what its pieces need.
constexpr std::size_t KEPT_BLOCK_BYTES = 64 * 1024;

// What exporting a piece of a file found, kept until its turn.
struct PieceExport {
  OutputBlock block{KEPT_BLOCK_BYTES};
  std::vector<std::string> notes;
  long left_out = 0;
  std::optional<std::string> failure;  // the system's reason, when a read failed
  bool read_at_turn = false;           // too large to hold: read when its turn comes
};

}  // namespace

long export_report(const std::string& name, std::string_view file_text, std::FILE* file,
                   const std::vector<std::size_t>& columns, ExportWriter& writer,
                   const MakeExportWriter& make_writer,
                   const std::function<void(const std::string&)>& say_note,
                   const PieceReading& reading) {
  // `writer.file()` is not called here: the caller must have given the writer this file's name
  // before, since the direct paths write the file column from it.
  const auto write = [&](const ExportRecord::Values& values) { writer.record(values); };
  const int fd = ::fileno(file);
  const std::vector<ReportPiece> pieces = cut_report(fd, reading);
  if (pieces.empty()) {
    ReportReader reader(file);
    ExportRecord record(columns);
    return reading_of(
        name, [&] { return export_items(name, file_text, reader, record, write, say_note); });
  }

  const std::size_t threads = reading_threads(reading);
  std::vector<PieceExport> exported(slots(threads));
  FileSystem& files = *reading.files;
  long left_out = 0;
  pieces_in_order(
      pieces.size(), threads,
      [&](std::size_t i, std::size_t slot) {
        PieceExport& piece = exported[slot];
        // A slot serves one piece after another, so everything the last one left is reset; a stale
        // failure would end the export at a piece that read well.
        piece.block.clear();
        piece.notes.clear();
        piece.left_out = 0;
        piece.failure.reset();
        // The last piece reads on to the file's end, however far that is.
        piece.read_at_turn = too_large_to_hold(pieces[i], reading);
        if (piece.read_at_turn) return;
        const std::unique_ptr<ExportWriter> piece_writer = make_writer(piece.block);
        // The piece's writer gets the file name but no `begin()` or `end()`, so the block holds
        // records alone, without a second header row or bracket.
        piece_writer->file(file_text);
        ReportReader reader(fd, pieces[i].start, pieces[i].bytes, files);
        ExportRecord record(columns);
        try {
          piece.left_out = export_items(
              name, file_text, reader, record,
              [&](const ExportRecord::Values& values) { piece_writer->record(values); },
              [&](const std::string& note) { piece.notes.push_back(note); });
        } catch (const FileError& e) {
          // Kept rather than thrown on, because the records and notes already gathered from this
          // piece must go out first.
          piece.failure = e.what();
        }
      },
      [&](std::size_t i, std::size_t slot) {
        PieceExport& piece = exported[slot];
        // Its block was left empty, so its records go directly to the caller's writer.
        if (piece.read_at_turn) {
          ReportReader reader(fd, pieces[i].start, pieces[i].bytes, files);
          ExportRecord record(columns);
          left_out += reading_of(
              name, [&] { return export_items(name, file_text, reader, record, write, say_note); });
          return true;
        }
        // For JSON this also puts the comma between the earlier records and the block, and nothing
        // when the block is empty.
        writer.records_apart(piece.block.written());
        for (const std::string& note : piece.notes) say_note(note);
        if (piece.failure) cannot_read(name, *piece.failure);
        left_out += piece.left_out;
        return true;
      });
  return left_out;
}

}  // namespace spotentry::analysis
