#include "commands/export_command.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "commands/subcommands.h"
#include "common/files.h"
#include "common/utf8.h"
#include "outputs/export_record.h"
#include "outputs/json_text.h"
#include "outputs/output_file.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

const char* const EXPORT_HELP =
    "usage: spotentry export --csv|--json [-o OUT] FILE...\n"
    "\n"
    "Writes one record for each day line of the report files, in file order, with the fields\n"
    "file, line, date (YYYY-MM-DD), ut (HH:MM), seeing, g, s, w, ng, sg, ns, ss, observer and\n"
    "remark, in UTF-8. A value not given (a count shown as \"-\" or as a negative number, the\n"
    "seeing \"---\" or blank, an empty time, a date whose month is not known or whose day is\n"
    "not in that month) is empty in CSV and null in JSON. Lines that are no day lines are left\n"
    "out; 'spotentry check' lists them.\n"
    "\n"
    "  --csv     comma-separated values (RFC 4180) with a header row\n"
    "  --json    one JSON array of objects; counts are numbers\n"
    "  -o OUT    write OUT (through a temporary file renamed over it) instead of standard\n"
    "            output; a link's file is replaced, a device or a pipe written directly;\n"
    "            an OUT that is one of the reports, or another report, is refused\n"
    "  --help    print this text and stop\n"
    "  --        end the options: every argument after it is a file\n"
    "\n"
    "Options and files may come in any order; -o takes its file as -o OUT or -oOUT.\n"
    "\n"
    "Exit status: 0 when written, 1 when the output could not be written, 2 when a report\n"
    "could not be read (nothing is written then).\n";

namespace {

enum class Format { CSV, JSON };

struct ExportOptions {
  std::optional<Format> format;
  std::optional<std::string> output;
  std::vector<std::string> files;
};

ExportOptions parse_export_options(const std::vector<std::string>& arguments) {
  ExportOptions options;
  auto set_format = [&](Format format) {
    if (options.format && *options.format != format) {
      throw UsageError("--csv and --json do not go together");
    }
    options.format = format;
  };
  const Option table[] = {
      flag("csv", [&] { set_format(Format::CSV); }),
      flag("json", [&] { set_format(Format::JSON); }),
      with_value("", 'o', [&](const std::string& file) { options.output = file; }),
  };
  options.files = parse_options(table, arguments);
  if (!options.format) throw UsageError("export needs --csv or --json");
  if (options.files.empty()) throw UsageError("export needs at least one report file");
  return options;
}

// Records are built into one buffer, which goes out in large blocks.
constexpr std::size_t OUTPUT_BLOCK = 1 << 20;

void append_number(std::string& out, long value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// One record per day line, in the chosen format.
class RecordWriter {
 public:
  explicit RecordWriter(OutputFile& out) : out_(out) { buffer_.reserve(OUTPUT_BLOCK + 4096); }
  virtual ~RecordWriter() = default;
  virtual void begin() = 0;
  // The file whose records follow, its name as exported (valid UTF-8).
  virtual void file(std::string_view file_text) = 0;
  virtual void record(const ExportRecord::Values& fields) = 0;
  virtual void end() = 0;
  void flush() {
    out_.write(buffer_);
    buffer_.clear();
  }

 protected:
  void record_done() {
    if (buffer_.size() >= OUTPUT_BLOCK) flush();
  }

  OutputFile& out_;
  std::string buffer_;
};

class CsvWriter : public RecordWriter {
 public:
  using RecordWriter::RecordWriter;
  void begin() override {
    for (const char* name : EXPORT_FIELD_NAMES) {
      if (name != EXPORT_FIELD_NAMES.front()) buffer_ += ',';
      buffer_ += name;
    }
    buffer_ += "\r\n";
  }
  void file(std::string_view file_text) override {
    file_field_.clear();
    append_csv_field(file_field_, file_text);
  }
  void record(const ExportRecord::Values& fields) override {
    buffer_ += file_field_;  // the first field, the same for the whole file
    for (std::size_t i = 1; i < fields.size(); ++i) {
      buffer_ += ',';
      if (fields[i].text) append_csv_field(buffer_, *fields[i].text);
      if (fields[i].number) append_number(buffer_, *fields[i].number);
    }
    buffer_ += "\r\n";
    record_done();
  }
  void end() override {}

 private:
  static void append_csv_field(std::string& row, std::string_view text) {
    const auto needs_quotes = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(text.begin(), text.end(), needs_quotes)) {
      row += text;
      return;
    }
    row += '"';
    for (const char c : text) {
      if (c == '"') row += '"';
      row += c;
    }
    row += '"';
  }

  std::string file_field_;
};

class JsonWriter : public RecordWriter {
 public:
  explicit JsonWriter(OutputFile& out) : RecordWriter(out) {
    // Each field's name, quoted, with the colon after it and the comma before it: made once.
    for (std::size_t i = 0; i < EXPORT_FIELD_NAMES.size(); ++i) {
      keys_[i] = i == 0 ? "" : ",";
      append_json_string(keys_[i], EXPORT_FIELD_NAMES[i]);
      keys_[i] += ':';
    }
  }
  void begin() override { buffer_ += '['; }
  void file(std::string_view file_text) override {
    file_value_.clear();
    append_json_string(file_value_, file_text);
  }
  void record(const ExportRecord::Values& fields) override {
    buffer_ += first_ ? "\n{" : ",\n{";
    first_ = false;
    buffer_ += keys_[0];
    buffer_ += file_value_;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      const ExportValue& value = fields[i];
      buffer_ += keys_[i];
      if (value.text) {
        append_json_string(buffer_, *value.text);
      } else if (value.number) {
        append_number(buffer_, *value.number);
      } else {
        buffer_ += "null";
      }
    }
    buffer_ += '}';
    record_done();
  }
  void end() override { buffer_ += first_ ? "]\n" : "\n]\n"; }

 private:
  bool first_ = true;
  std::array<std::string, EXPORT_FIELD_NAMES.size()> keys_;
  std::string file_value_;
};

}  // namespace

int run_export_command(const std::vector<std::string>& arguments) {
  const ExportOptions options = parse_export_options(arguments);

  if (options.output) {
    if (const auto refusal = refused_output({*options.output}, options.files)) {
      say(*refusal);
      return EXIT_FAILED;
    }
  }
  // Every report is opened before anything is written: a name typed wrongly costs no half-made
  // output.
  std::optional<std::vector<OpenFile>> opened = open_reports(options.files);
  if (!opened) return EXIT_UNREADABLE;
  std::vector<OpenFile>& files = *opened;

  std::unique_ptr<OutputFile> out;
  try {
    out = std::make_unique<OutputFile>(options.output);
  } catch (const FileError& e) {
    say(e.what());
    return EXIT_FAILED;
  }
  std::unique_ptr<RecordWriter> writer;
  if (*options.format == Format::CSV) {
    writer = std::make_unique<CsvWriter>(*out);
  } else {
    writer = std::make_unique<JsonWriter>(*out);
  }

  writer->begin();
  ExportRecord record;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = options.files[i];
    const std::string file_text = valid_utf8(name);
    writer->file(file_text);
    long left_out = 0;
    try {
      read_report(name, files[i].get(), [&](const ReportItem& item) {
        if (const auto* day = std::get_if<DayLine>(&item)) {
          writer->record(record.fill(file_text, *day));
        } else if (std::holds_alternative<UnreadableLine>(item)) {
          ++left_out;
        }
      });
    } catch (const FileError& e) {
      // Every input was opened and checked before the first record; a read error after that
      // (a failing disk) leaves standard output with what was read before it.
      writer->flush();
      say(e.what());
      if (!options.output) say("the records on standard output are incomplete");
      return EXIT_UNREADABLE;
    }
    files[i].reset();
    if (left_out > 0) say(unreadable_lines_left_out(name, left_out));
  }
  writer->end();
  writer->flush();
  try {
    out->commit();
  } catch (const FileError& e) {
    say(e.what());
    return EXIT_FAILED;
  }
  return 0;
}

}  // namespace spotentry::analysis
