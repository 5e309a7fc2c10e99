// One report file's records exported, in file order. A large file is read in pieces on several
// threads, each piece's records written by a writer of its own into a block of its own, and the
// blocks go out in file order: the output and the messages are what one reading of it gives.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/day_line.h"
#include "outputs/export_record.h"
#include "outputs/export_writer.h"
#include "outputs/output_block.h"
#include "reading/report_pieces.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

// Makes a writer of the export's format and columns, writing into `block`, for a piece.
using MakeExportWriter = std::function<std::unique_ptr<ExportWriter>(OutputBlock& block)>;

// Writes the records of the report `name`, open as `file`, through `writer`; `file_text` is the
// name as exported, `columns` the fields wanted. A line cut short in its observer piece is told
// to `say_note`, in file order. Gives the count of unreadable lines left out. Throws FileError
// "cannot read NAME: reason" once the records and notes of the lines before the failure are out.
long export_report(const std::string& name, std::string_view file_text, std::FILE* file,
                   const std::vector<std::size_t>& columns, ExportWriter& writer,
                   const MakeExportWriter& make_writer,
                   const std::function<void(const std::string&)>& say_note,
                   const PieceReading& reading = {});

// Gives the record of every day line `reader` reads to `each`, and the note of an identifier cut
// short on it to `note`; returns the count of unreadable lines passed over.
template <typename Each, typename Note>
long export_items(const std::string& name, std::string_view file_text, ReportReader& reader,
                  ExportRecord& record, Each&& each, Note&& note) {
  long left_out = 0;
  while (const ReportItem* item = reader.next()) {
    if (const auto* day = std::get_if<DayLine>(item)) {
      if (day->observer_cut) {
        note(name + ":" + std::to_string(day->line) + ": " + std::string(OBSERVER_CUT_NOTE));
      }
      each(record.fill(file_text, *day));
    } else if (std::holds_alternative<UnreadableLine>(*item)) {
      ++left_out;
    }
  }
  return left_out;
}

}  // namespace spotentry::analysis
