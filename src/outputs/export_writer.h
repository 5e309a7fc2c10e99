// The export's records in their format, of the chosen columns, written into one output block.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "outputs/export_record.h"
#include "outputs/output_block.h"

namespace spotentry::analysis {

enum class ExportFormat { CSV, TSV, JSON };

class ExportWriter {
 public:
  virtual ~ExportWriter() = default;
  // What stands before the first record: the header row, or the array's bracket.
  virtual void begin() = 0;
  // The file whose records follow, its name as exported (valid UTF-8).
  virtual void file(std::string_view file_text) = 0;
  virtual void record(const ExportRecord::Values& fields) = 0;
  // Records that another writer of this format and these columns wrote into a block of its own
  // (a piece of a file read on another thread), put in their place after the records so far.
  virtual void records_apart(std::string_view text) = 0;
  // What stands after the last record.
  virtual void end() = 0;
};

// `columns` are indexes into EXPORT_FIELD_NAMES. CSV is RFC 4180, its fields separated by
// `separator`; TSV separates by tabs and quotes nothing (a tab or a line end inside a text is
// written as a blank); `header` is the header row of either. JSON is one array of objects.
std::unique_ptr<ExportWriter> make_export_writer(ExportFormat format,
                                                 const std::vector<std::size_t>& columns,
                                                 char separator, bool header, OutputBlock& out);

}  // namespace spotentry::analysis
