/*
 * Turns the day lines of report files into CSV, TSV or JSON records, on standard output or in the
 * file named with -o. The command line is checked first, then every report is opened, and only
 * then is the output created and begun. Without --sort each report goes straight to the writer;
 * with it the records are copied into memory, sorted by date once the last report is read, and
 * then written. Both ways share one writer over one OutputBlock over one OutputFile, so the end
 * has a fixed order: end the writer, flush the block, commit the file.
 */
#include "commands/export_command.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "commands/subcommands.h"
#include "common/files.h"
#include "common/utf8.h"
#include "outputs/export_record.h"
#include "outputs/export_report.h"
#include "outputs/export_writer.h"
#include "outputs/output_block.h"
#include "outputs/output_file.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

// The field names, option rules and exit statuses told here are kept in step by hand with the code
// below and with EXPORT_FIELD_NAMES; a change there needs one here.
const char* const EXPORT_HELP =
    "usage: spotentry export --csv|--tsv|--json [--columns LIST] [--separator C] [--no-header]\n"
    "                        [--sort] [-o OUT] FILE...\n"
    "\n"
    "Writes one record for each day line of the report files, in file order, with the fields\n"
    "file, line, date (YYYY-MM-DD), ut (HH:MM), seeing, g, s, w, ng, sg, ns, ss, observer and\n"
    "remark, in UTF-8. A value not given (a count shown as \"-\" or as a negative number, the\n"
    "seeing \"---\" or blank, an empty time, a date whose month is not known or whose day is\n"
    "not in that month) is empty in CSV and TSV and null in JSON. Lines that are no day lines\n"
    "are left out; 'spotentry check' lists them.\n"
    "\n"
    "  --csv             comma-separated values (RFC 4180) with a header row\n"
    "  --tsv             tab-separated values with a header row, no quoting: a tab or a line\n"
    "                    end inside a text is written as a blank\n"
    "  --json            one JSON array of objects; counts are numbers\n"
    "  --columns LIST    only these fields, in this order, separated by commas: any of the\n"
    "                    fields above, and day, month, year (the date's parts) and r (10g + s,\n"
    "                    or the typed W where g or s is missing, as summary takes it)\n"
    "  --separator C     with --csv: fields separated by C, one printable character other\n"
    "                    than the quote (';' for the sheets that use it)\n"
    "  --no-header       with --csv or --tsv: no header row\n"
    "  --sort            by date, then in file order (days without a date last)\n"
    "  -o OUT            write OUT (through a temporary file renamed over it) instead of\n"
    "                    standard output; a link's file is replaced, a device or a pipe\n"
    "                    written directly; an OUT that is one of the reports, or another\n"
    "                    report, is refused\n"
    "  --help            print this text and stop\n"
    "  --                end the options: every argument after it is a file\n"
    "\n"
    "Options and files may come in any order; -o takes its file as -o OUT or -oOUT. A\n"
    "network's semicolon sheet of day, seeing, UT, g, s and R:\n"
    "  spotentry export --csv --separator ';' --columns day,seeing,ut,g,s,r --sort FILE...\n"
    "\n"
    "Exit status: 0 when written, 1 when the output could not be written, 2 for a wrong\n"
    "command line or when a report could not be read (nothing is written then).\n";

namespace {

// Once parse_export_options has returned, format is set and files is not empty; run_export_command
// dereferences format without a check because of this.
struct ExportOptions {
  std::optional<ExportFormat> format;
  std::optional<std::string> output;
  std::vector<std::size_t> columns;  // indexes into EXPORT_FIELD_NAMES, in the order given
  // Unset is kept apart from ',' so that --separator with --tsv or --json is refused even when it
  // names the comma; the writer is given ',' when this is unset.
  std::optional<char> separator;
  bool header = true;
  bool sort = false;
  std::vector<std::string> files;
};

// "day,seeing,ut,g,s,r": names of the export fields, each once or more.
std::vector<std::size_t> parse_columns(const std::string& list) {
  std::vector<std::size_t> columns;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // For "day,ut" the first round takes 3 characters from 0 and the second starts at 4. There
    // find gives npos, and npos - 4 is still far more than what is left, so substr takes the rest.
    // An empty piece, as after a trailing comma, is looked up like any other name.
    const std::string name = list.substr(start, comma - start);
    const auto found = std::find_if(EXPORT_FIELD_NAMES.begin(), EXPORT_FIELD_NAMES.end(),
                                    [&](const char* field) { return name == field; });
    if (found == EXPORT_FIELD_NAMES.end()) {
      std::string names;
      for (const char* field : EXPORT_FIELD_NAMES)
        names += std::string(names.empty() ? "" : ", ") + field;
      throw UsageError("--columns: no column is named \"" + name + "\" (the columns: " + names +
                       ")");
    }
    columns.push_back(static_cast<std::size_t>(found - EXPORT_FIELD_NAMES.begin()));
    if (comma == std::string::npos) return columns;
    start = comma + 1;
  }
}

ExportOptions parse_export_options(const std::vector<std::string>& arguments) {
  ExportOptions options;
  // The same format given twice is accepted; a different second one throws, whichever came first.
  auto set_format = [&](ExportFormat format) {
    if (options.format && *options.format != format) {
      throw UsageError("--csv, --tsv and --json do not go together");
    }
    options.format = format;
  };
  const Option table[] = {
      flag("csv", [&] { set_format(ExportFormat::CSV); }),
      flag("tsv", [&] { set_format(ExportFormat::TSV); }),
      flag("json", [&] { set_format(ExportFormat::JSON); }),
      with_value("", 'o', [&](const std::string& file) { options.output = file; }),
      with_value("columns",
                 [&](const std::string& list) { options.columns = parse_columns(list); }),
      with_value("separator",
                 [&](const std::string& text) {
                   // The quote is CSV's own; a blank or a control character would not survive a
                   // sheet's reading.
                   if (text.size() != 1 || text[0] <= ' ' || text[0] > '~' || text[0] == '"') {
                     // A character of several UTF-8 bytes fails the size test. A lone byte above
                     // 127 fails too, whether char is signed (negative, so below the blank) or
                     // unsigned (above '~').
                     throw UsageError(
                         "--separator takes one printable character other than '\"', "
                         "as ';'");
                   }
                   options.separator = text[0];
                 }),
      flag("no-header", [&] { options.header = false; }),
      flag("sort", [&] { options.sort = true; }),
  };
  // The lambdas of the table fill options while the arguments are read. Rules that join two
  // options wait until after this call, since --separator may stand before --csv.
  options.files = parse_options(table, arguments);
  if (!options.format) throw UsageError("export needs --csv, --tsv or --json");
  if (options.separator && *options.format != ExportFormat::CSV) {
    throw UsageError("--separator goes with --csv");
  }
  if (!options.header && *options.format == ExportFormat::JSON) {
    throw UsageError("--no-header goes with --csv or --tsv");
  }
  // parse_columns gives at least one index or throws, so an empty list means that --columns was
  // not given.
  if (options.columns.empty()) {
    for (std::size_t i = 0; i < DEFAULT_EXPORT_FIELDS; ++i) options.columns.push_back(i);
  }
  if (options.files.empty()) throw UsageError("export needs at least one report file");
  return options;
}

// A record kept for --sort: its own copies of the values, its date and its place in the files.
struct KeptRecord {
  long date;  // YYYYMMDD; records without a date come last
  std::size_t file;
  std::array<std::optional<std::string>, EXPORT_FIELD_NAMES.size()> texts;
  std::array<std::optional<long>, EXPORT_FIELD_NAMES.size()> numbers;
};

KeptRecord kept(const ExportRecord::Values& values, std::size_t file) {
  KeptRecord record{LONG_MAX, file, {}, {}};
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].text) record.texts[i] = std::string(*values[i].text);
    record.numbers[i] = values[i].number;
  }
  // A date text is taken to mean that year, month and day have numbers too, as they are
  // dereferenced unchecked. Without it the date stays LONG_MAX and sorts behind every real one.
  if (values[FIELD_DATE].text) {
    // For 5 March 2024: 20240000 + 300 + 5 = 20240305, so comparing two such numbers compares the
    // year, then the month, then the day.
    record.date = *values[FIELD_YEAR].number * 10000 + *values[FIELD_MONTH].number * 100 +
                  *values[FIELD_DAY].number;
  }
  return record;
}

// The way back from kept(): a text is set only where one was kept, so a value not given is still
// not given when the record is written.
ExportRecord::Values values_of(const KeptRecord& record) {
  ExportRecord::Values values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (record.texts[i]) values[i].text = *record.texts[i];
    values[i].number = record.numbers[i];
  }
  return values;
}

void say_note(const std::string& note) {
  say(note);
}

// The records of the report `name` kept in `sorted`, of every field (sorting takes the date's
// parts, whatever the columns); gives the count of unreadable lines left out. Throws FileError
// as read_report does.
long sorted_records(const std::string& name, const std::string& file_text, std::FILE* file,
                    std::size_t file_index, std::vector<KeptRecord>& sorted) {
  ReportReader reader(file);
  ExportRecord record;
  // The callback copies the values before it returns, so nothing in `sorted` depends on the reader
  // or the record, which end with this call.
  return reading_of(name, [&] {
    return export_items(
        name, file_text, reader, record,
        [&](const ExportRecord::Values& values) { sorted.push_back(kept(values, file_index)); },
        say_note);
  });
}

}  // namespace

int run_export_command(const std::vector<std::string>& arguments) {
  const ExportOptions options = parse_export_options(arguments);

  // Checked on the names alone, before the output is created, so a refused OUT is left as it was.
  if (options.output) {
    if (const auto refusal = refused_output({*options.output}, options.files)) {
      say(*refusal);
      return EXIT_FAILED;
    }
  }
  // Every report is opened before anything is written: a name typed wrongly costs no half-made
  // output.
  std::optional<std::vector<OpenFile>> opened = open_reports(options.files);
  // open_reports has already said every name that failed, not just the first, so there is nothing
  // to add here.
  if (!opened) return EXIT_UNREADABLE;
  std::vector<OpenFile>& files = *opened;

  std::unique_ptr<OutputFile> out;
  try {
    out = std::make_unique<OutputFile>(options.output);
  } catch (const FileError& e) {
    say(e.what());
    return EXIT_FAILED;
  }
  // The writer writes into the block and the block into the file. Declared in this order, they are
  // destroyed in the reverse one, so none outlives what it writes to.
  OutputBlock block(*out);
  const std::unique_ptr<ExportWriter> writer = make_export_writer(
      *options.format, options.columns, options.separator.value_or(','), options.header, block);
  writer->begin();
  // Writers for pieces of a report share the format, columns and separator of the main writer, but
  // never the header: that belongs once at the top of the whole output.
  const auto make_piece_writer = [&](OutputBlock& piece_block) {
    return make_export_writer(*options.format, options.columns, options.separator.value_or(','),
                              false, piece_block);
  };
  std::vector<KeptRecord> sorted;  // with --sort, every record until the last file is read
  std::vector<std::string> file_texts;
  // With room for all names at once, push_back never moves the strings, and a reference to an
  // earlier one stays valid until the end.
  file_texts.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The name as typed is used for messages, its valid UTF-8 form for the output.
    const std::string& name = options.files[i];
    file_texts.push_back(valid_utf8(name));
    const std::string& file_text = file_texts.back();
    writer->file(file_text);
    long left_out = 0;
    try {
      if (options.sort) {
        left_out = sorted_records(name, file_text, files[i].get(), i, sorted);
      } else {
        left_out = export_report(name, file_text, files[i].get(), options.columns, *writer,
                                 make_piece_writer, say_note);
      }
    } catch (const FileError& e) {
      // Every input was opened and checked before the first record; a read error after that
      // (a failing disk) leaves standard output with what was read before it.
      block.flush();
      say(e.what());
      // The return skips commit(), so this warning is needed only for standard output, where what
      // was flushed cannot be taken back.
      if (!options.output) say("the records on standard output are incomplete");
      return EXIT_UNREADABLE;
    }
    files[i].reset();
    if (left_out > 0) say(unreadable_lines_left_out(name, left_out));
  }
  // By date; a stable sort keeps the file order of the records of one day.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const KeptRecord& a, const KeptRecord& b) { return a.date < b.date; });
  // Without --sort `sorted` is empty and the loop does nothing. With it, the records of one day
  // may come from several files, so the writer is told at each change: files 0, 1, 0 make three
  // calls. Starting unset makes the first record count as a change.
  std::optional<std::size_t> file;
  for (const KeptRecord& kept_record : sorted) {
    if (file != kept_record.file) writer->file(file_texts[*(file = kept_record.file)]);
    writer->record(values_of(kept_record));
  }
  // Reached even when no record was found, so what begin() opened is closed in an empty export
  // too.
  writer->end();
  block.flush();
  try {
    out->commit();
  } catch (const FileError& e) {
    say(e.what());
    return EXIT_FAILED;
  }
  return 0;
}

}  // namespace spotentry::analysis
