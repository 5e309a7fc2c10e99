#include "commands/export_command.h"

#include <array>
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

// One record per day line, in the chosen format.
class RecordWriter {
 public:
  explicit RecordWriter(OutputFile& out) : out_(out) {}
  virtual ~RecordWriter() = default;
  virtual void begin() = 0;
  virtual void record(const ExportRecord& fields) = 0;
  virtual void end() = 0;

 protected:
  OutputFile& out_;
};

class CsvWriter : public RecordWriter {
 public:
  using RecordWriter::RecordWriter;
  void begin() override {
    std::string row;
    for (const char* name : EXPORT_FIELD_NAMES) {
      if (!row.empty()) row += ',';
      row += name;
    }
    out_.write(row + "\r\n");
  }
  void record(const ExportRecord& fields) override {
    std::string row;
    for (const ExportValue& value : fields) {
      if (&value != &fields.front()) row += ',';
      if (value.text) append_csv_field(row, *value.text);
      if (value.number) row += std::to_string(*value.number);
    }
    out_.write(row + "\r\n");
  }
  void end() override {}

 private:
  static void append_csv_field(std::string& row, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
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
};

class JsonWriter : public RecordWriter {
 public:
  using RecordWriter::RecordWriter;
  void begin() override { out_.write("["); }
  void record(const ExportRecord& fields) override {
    std::string object = first_ ? "\n{" : ",\n{";
    first_ = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const ExportValue& value = fields[i];
      if (i > 0) object += ',';
      append_json_string(object, EXPORT_FIELD_NAMES[i]);
      object += ':';
      if (value.text) {
        append_json_string(object, *value.text);
      } else if (value.number) {
        object += std::to_string(*value.number);
      } else {
        object += "null";
      }
    }
    out_.write(object + "}");
  }
  void end() override { out_.write(first_ ? "]\n" : "\n]\n"); }

 private:
  bool first_ = true;
};

}  // namespace

int run_export_command(const std::vector<std::string>& arguments) {
  const ExportOptions options = parse_export_options(arguments);

  // Every report is opened before anything is written: a name typed wrongly costs no half-made
  // output.
  std::optional<std::vector<OpenFile>> opened = open_reports(options.files);
  if (!opened) return EXIT_UNREADABLE;
  std::vector<OpenFile>& files = *opened;

  if (options.output) {
    if (const auto reason = report_overwritten_by(*options.output, options.files)) {
      say("cannot write " + *options.output + ": " + *reason);
      return EXIT_FAILED;
    }
  }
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
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = options.files[i];
    const std::string file_text = valid_utf8(name);
    long left_out = 0;
    try {
      read_report(name, files[i].get(), [&](const ReportItem& item) {
        if (const auto* day = std::get_if<DayLine>(&item)) {
          writer->record(export_record(file_text, *day));
        } else if (std::holds_alternative<UnreadableLine>(item)) {
          ++left_out;
        }
      });
    } catch (const FileError& e) {
      say(e.what());
      return EXIT_UNREADABLE;
    }
    files[i].reset();
    if (left_out > 0) say(unreadable_lines_left_out(name, left_out));
  }
  writer->end();
  try {
    out->commit();
  } catch (const FileError& e) {
    say(e.what());
    return EXIT_FAILED;
  }
  return 0;
}

}  // namespace spotentry::analysis
