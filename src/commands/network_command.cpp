/*
 * Combines the reports of many observers into a network's daily and monthly numbers, prints them
 * as tables or JSON, and writes the files asked for. Control runs in one line: parse the options,
 * refuse outputs that would overwrite something, read the reference, open and read all reports
 * into one NetworkReader, work out the figures, print, then write each file. A single
 * NetworkReport, built after the figures, feeds the printed text and every file. Errors in the
 * reports or the reference end the run before anything is printed or written; an output that fails
 * comes after the printing.
 */
#include "commands/network_command.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "commands/subcommands.h"
#include "common/exit_status.h"
#include "common/files.h"
#include "common/options.h"
#include "common/say.h"
#include "figures/network_figures.h"
#include "figures/reference_series.h"
#include "outputs/network_files.h"
#include "outputs/network_html.h"
#include "outputs/network_json.h"
#include "outputs/network_svg.h"
#include "outputs/network_text.h"
#include "outputs/output_file.h"
#include "outputs/text_chart.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

// The defaults told here (100 days, clip 3, drift 3) are not set in parse_network_options, which
// changes those fields only when their option is given; text and defaults must be changed
// together.
const char* const NETWORK_HELP =
    "usage: spotentry network [--json] [--reference FILE | --pilot ID] [--k-method METHOD]\n"
    "                         [--seeing CODES] [--min-days N] [--weights equal|inverse]\n"
    "                         [--clip S] [--drift H] [--daily OUT] [--monthly OUT] [--csv OUT]\n"
    "                         [--svg OUT] [--html OUT [--show-addresses]] FILE...\n"
    "\n"
    "Combines the reports of a network's observers (each day line names its observer; a file\n"
    "may hold several observers and months; a day an observer gives twice counts once, by its\n"
    "later line, with a warning) into the network's daily and monthly numbers:\n"
    "  k       each observer's factor, so that k x W estimates the day's number (W = 10g + s,\n"
    "          the typed W where g or s is missing), from the days with both above 0, with its\n"
    "          days and standard error; against the reference, the pilot, or else the network\n"
    "          itself: daily numbers from the k's, each k from the daily numbers without its own\n"
    "          point, until no k moves by 1e-6 (at most 100 rounds), the k's kept at a\n"
    "          geometric mean of 1 (a scale relative to the observers present)\n"
    "  daily   the mean of k x W over the day's observers, N_d, the sample standard deviation\n"
    "          sd_d (n - 1) and the standard error sd_d / sqrt(N_d); a point further than S\n"
    "          robust standard deviations (1.4826 x the median absolute deviation) from the day's\n"
    "          median is left out and listed (not on a day of fewer than 3 observers or of no\n"
    "          spread); the robust deviation is taken as at least 8 % of the median (the usual\n"
    "          scatter of simultaneous observers) and at least 1; north and south from the scaled\n"
    "          hemispheric counts, so that north + south = the day's number\n"
    "  monthly the mean of the daily numbers, sd_m = sqrt(sum N_d sd_d^2 / sum N_d), the days and\n"
    "          observers; from 13 months on the 13-month smoothed number (weights 1/24 at the\n"
    "          ends, 1/12 between)\n"
    "  drift   the largest excursion of the cumulative sum of an observer's centred log ratios\n"
    "          log(k x W / the day's number without it), divided by sd sqrt(n) (sd from the\n"
    "          day-to-day steps, their sd / sqrt(2)); above H the observer is flagged, gets a k\n"
    "          before and a k after its change point, and the figures are worked out again (at\n"
    "          most 5 rounds; those still above H then are said); a pilot that drifts is split\n"
    "          too, its k 1 before its change point and its k after taken against the others\n"
    "\n"
    "  --json             print every figure as one JSON document instead of the tables\n"
    "  --reference FILE   k against the world centre's daily total number (its public form)\n"
    "  --pilot ID         k against the observer ID, whose k is 1, on the days both observed\n"
    "  --k-method METHOD  geometric (default: the geometric mean of the daily ratios), mean (the\n"
    "                     mean of the ratios), ratio (the ratio of the sums), or all (every\n"
    "                     method side by side; the numbers from the geometric one)\n"
    "  --seeing CODES     k only from the days of these seeing codes, as E,G (every day still\n"
    "                     counts for the daily number)\n"
    "  --min-days N       days for k an observer needs to count in the network (default 100);\n"
    "                     one with fewer, or for whom no k can be had, is listed and left out\n"
    "  --weights W        equal (default), or inverse: each observer weighed by 1 / the variance\n"
    "                     of its log ratios, a spread under 0.08 taken as 0.08 (the observers'\n"
    "                     usual scatter), so a few days that happen to agree weigh no more\n"
    "  --clip S           the clipping limit in robust standard deviations (default 3, above 0)\n"
    "  --drift H          the drift statistic that flags an observer (default 3)\n"
    "  --daily OUT        the daily numbers in the text layout of the world centre's daily total\n"
    "                     file: year, month, day, decimal year, number (whole), sd, N, marker\n"
    "  --monthly OUT      the monthly numbers in the layout of its monthly total file\n"
    "  --csv OUT          the daily numbers as CSV: date,number,sd,se,observers,north,south,\n"
    "                     reference\n"
    "  --svg OUT          the network number with its +-sd band and the reference (daily for\n"
    "                     one month, monthly for several) and each observer's k as a picture\n"
    "  --html OUT         the network's bulletin as one static web page (no script, the styles\n"
    "                     and the chart in the page): the number with sd_m, days and observers,\n"
    "                     the chart, the observers' table, the points left out, how the numbers\n"
    "                     are made, the version and the command line; an existing file that is\n"
    "                     not such a page is refused\n"
    "  --show-addresses   with --html: the observers' address and e-mail lines too\n"
    "  --help             print this text and stop\n"
    "  --                 end the options: every argument after it is a file\n"
    "\n"
    "Every OUT is written whole under a temporary name, then renamed; one of the inputs is\n"
    "refused as an OUT.\n"
    "\n"
    "Exit status: 0 done; 1 no figure can be had (a pilot not in the files, no observer with\n"
    "enough days) or an output cannot be written; 2 a wrong command line, or a file that\n"
    "cannot be read.\n";

namespace {

// What the command line asks for. `figures` holds what the calculation needs and is passed on to
// network_figures; the rest steers reading and output. An unset optional means that the option was
// not given.
struct NetworkCommandOptions {
  NetworkOptions figures;
  bool json = false;
  std::optional<std::string> reference_file;
  std::optional<SeeingFilter> seeing;
  std::optional<std::string> daily_file, monthly_file, csv_file, svg_file, html_file;
  bool show_addresses = false;
  std::vector<std::string> files;
};

// Reads the whole text as one number or throws: "3x" stops at the x and is refused. Written as
// !(value > 0), the test refuses NaN as well, which a plain value <= 0 would let through. The
// upper limit of 1e9 also refuses infinity and keeps the value within a 32-bit int, which
// --min-days relies on for its cast.
double positive_number(const std::string& option, const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(value > 0) || value > 1e9) {
    throw UsageError("--" + option + " takes a number above 0, not \"" + text + "\"");
  }
  return value;
}

NetworkCommandOptions parse_network_options(const std::vector<std::string>& args) {
  NetworkCommandOptions options;
  NetworkOptions& figures = options.figures;
  // Tells whether --pilot was given at all, whatever its ID, for the checks and the choice of
  // scale after parsing.
  bool pilot = false;
  const Option table[] = {
      flag("json", [&] { options.json = true; }),
      with_value("reference", [&](const std::string& file) { options.reference_file = file; }),
      with_value("pilot",
                 [&](const std::string& id) {
                   figures.pilot = id;
                   pilot = true;
                 }),
      with_value("k-method",
                 [&](const std::string& name) {
                   // Both branches set both fields, so the last --k-method wins: "all" followed by
                   // "mean" leaves all_methods off. With "all" the network's numbers still need
                   // one method, hence Geometric.
                   if (name == "all") {
                     figures.all_methods = true;
                     figures.method = KMethod::Geometric;
                   } else if (const auto method = parse_k_method(name)) {
                     figures.method = *method;
                     figures.all_methods = false;
                   } else {
                     throw UsageError("--k-method takes geometric, mean, ratio or all, not \"" +
                                      name + "\"");
                   }
                 }),
      with_value("seeing",
                 [&](const std::string& codes) {
                   options.seeing = SeeingFilter::parse(codes);
                   if (!options.seeing) {
                     throw UsageError("--seeing takes seeing codes separated by commas, as E,G");
                   }
                 }),
      with_value("min-days",
                 [&](const std::string& text) {
                   const double days = positive_number("min-days", text);
                   // The number is compared with its own whole part: "2.5" gives 2 and is refused,
                   // "0.5" gives 0 and is refused, while "1e2" is accepted as 100.
                   if (days != static_cast<int>(days)) {
                     throw UsageError("--min-days takes a whole number above 0, not \"" + text +
                                      "\"");
                   }
                   figures.min_days = static_cast<int>(days);
                 }),
      with_value("weights",
                 [&](const std::string& name) {
                   if (name != "equal" && name != "inverse") {
                     throw UsageError("--weights takes equal or inverse, not \"" + name + "\"");
                   }
                   figures.inverse_weights = name == "inverse";
                 }),
      with_value("clip",
                 [&](const std::string& text) { figures.clip = positive_number("clip", text); }),
      with_value("drift",
                 [&](const std::string& text) { figures.drift = positive_number("drift", text); }),
      with_value("daily", [&](const std::string& file) { options.daily_file = file; }),
      with_value("monthly", [&](const std::string& file) { options.monthly_file = file; }),
      with_value("csv", [&](const std::string& file) { options.csv_file = file; }),
      with_value("svg", [&](const std::string& file) { options.svg_file = file; }),
      with_value("html", [&](const std::string& file) { options.html_file = file; }),
      flag("show-addresses", [&] { options.show_addresses = true; }),
  };
  options.files = parse_options(table, args);
  // Checked only after all arguments are read, so the order in which the two options come makes no
  // difference.
  if (pilot && options.reference_file)
    throw UsageError("--pilot and --reference exclude each other");
  // Both at once were refused above, so the order of these tests does not matter; with neither,
  // the observers are scaled against the network itself.
  figures.scale = pilot                    ? KScale::Pilot
                  : options.reference_file ? KScale::Reference
                                           : KScale::Network;
  if (options.files.empty()) throw UsageError("network needs at least one report file");
  if (options.show_addresses && !options.html_file) {
    throw UsageError("--show-addresses goes with --html");
  }
  return options;
}

// The bytes of the reports that are ordinary files, to make room for their days at once.
std::uintmax_t report_bytes(const std::vector<OpenFile>& files) {
  // The sum only serves to reserve memory. A pipe or a device has no useful size and adds nothing,
  // and neither does a file whose fstat fails; such a report is still read in full.
  std::uintmax_t bytes = 0;
  for (const OpenFile& file : files) {
    struct stat info {};
    // fstat asks the open file rather than its name, so the size is that of the file that will be
    // read, even if the name has since come to mean another.
    if (fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode)) bytes += info.st_size;
  }
  return bytes;
}

// The command line that makes the page again, each argument quoted when the shell would split
// or expand it.
std::string command_line(const std::vector<std::string>& args) {
  std::string line = "spotentry network";
  for (const std::string& arg : args) {
    // Only characters from this list go unquoted; an empty argument must be quoted too, or it
    // would vanish from the line. So E,G stays as it is and my file.txt becomes 'my file.txt'.
    const bool plain = !arg.empty() && arg.find_first_not_of(
                                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "0123456789-_.,/=:+@%") == std::string::npos;
    std::string quoted;
    // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += " " + (plain ? arg : "'" + quoted + "'");
  }
  return line;
}

// Why the page must not be written over `name`: an ordinary file that is no page of this
// command (its first lines say so) would be lost.
std::optional<std::string> not_a_page(const std::string& name) {
  // An empty result means that writing may go ahead. A name that does not exist, an empty file,
  // and a device or pipe have no content to lose, so they pass without being read.
  struct stat info {};
  if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
    return std::nullopt;
  }
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) return std::nullopt;  // the writer says why it cannot be written
  char first[512];
  // The mark of a page has to lie within the first 512 bytes, as no more is read. The buffer has
  // no closing zero, so its length goes along with it.
  const std::size_t got = std::fread(first, 1, sizeof first, file);
  std::fclose(file);
  if (is_network_page({first, got})) return std::nullopt;
  return "it is not a page spotentry network wrote, and would be lost";
}

// One file the command can write: the name from the options and the function that makes its whole
// content. The function is called only when a name was given, so an output not asked for costs
// nothing.
struct Output {
  // A reference into the options of run_network_command, which must outlive the table; a temporary
  // must not be put here.
  const std::optional<std::string>& name;
  std::function<std::string(const NetworkReport&)> make;
};

}  // namespace

int run_network_command(const std::vector<std::string>& args) {
  NetworkCommandOptions options = parse_network_options(args);

  // No output may take the place of an input, the profile or another output.
  std::vector<std::string> inputs = options.files;
  // The reference file is an input like the reports, so an output may not replace it either.
  if (options.reference_file) inputs.push_back(*options.reference_file);
  // The files are written in the order of this table. A new output needs a line here, and with it
  // gets the refusal check and the writing below.
  const Output outputs[] = {
      {options.daily_file, [](const NetworkReport& r) { return daily_total_file(r.figures); }},
      {options.monthly_file, [](const NetworkReport& r) { return monthly_total_file(r.figures); }},
      {options.csv_file, [](const NetworkReport& r) { return daily_csv(r.figures); }},
      {options.svg_file, [](const NetworkReport& r) { return network_svg(r, true); }},
      {options.html_file,
       [&](const NetworkReport& r) {
         return network_html(r, {SPOTENTRY_VERSION, command_line(args), options.show_addresses});
       }},
  };
  std::vector<std::string> output_names;
  for (const Output& output : outputs) {
    if (output.name) output_names.push_back(*output.name);
  }
  // Done before any input is opened, so a command line that would destroy a report fails at once
  // and not after a long calculation.
  if (const auto refusal = refused_output(output_names, inputs)) {
    say(*refusal);
    return EXIT_FAILED;
  }
  // Only the page has this check: the other outputs replace an existing file as long as
  // refused_output has no objection.
  if (options.html_file) {
    if (const auto reason = not_a_page(*options.html_file)) {
      say("cannot write " + *options.html_file + ": " + *reason);
      return EXIT_FAILED;
    }
  }

  std::optional<ReferenceSeries> reference;
  if (options.reference_file) {
    try {
      // The file is needed only while the series is read and is closed at the end of this block,
      // before the reports are opened.
      const OpenFile file = open_report(*options.reference_file);
      reference = ReferenceSeries::read(*options.reference_file, file.get());
    } catch (const std::exception& e) {  // FileError or ReferenceError
      say(e.what());
      return EXIT_UNREADABLE;
    }
    // An observer's day is set against the day's reference number.
    if (!reference->daily()) {
      say(*options.reference_file + ": a monthly file; the network's k's need a daily one");
      return EXIT_UNREADABLE;
    }
  }
  // All reports are opened before the first is read, so one run names every file that cannot be
  // opened.
  std::optional<std::vector<OpenFile>> opened = open_reports(options.files);
  if (!opened) return EXIT_UNREADABLE;
  std::vector<OpenFile>& files = *opened;

  const auto warn = [](const std::string& warning) { say(warning); };
  // The reader gets a pointer to the filter inside `options`, or null when every day may count for
  // k. `options` lives until the function returns, so the pointer stays valid while the reader is
  // used.
  NetworkReader reader(options.seeing ? &*options.seeing : nullptr, warn);
  reader.reserve(report_bytes(files));
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      // One reader takes all files in the order of the command line. That order matters: of a day
      // an observer gives twice, the later line counts.
      reader.read_file(options.files[i], files[i].get());
    } catch (const FileError& e) {
      say(e.what());
      return EXIT_UNREADABLE;
    }
    files[i].reset();
  }
  NetworkDays network = reader.take();

  // The lambda dereferences `reference` without a check, so it may be called only when a series
  // was read. That is why its address is handed over below only in that case.
  const DayReference lookup = [&reference](const MonthKey& month, int day) {
    return reference->number(month, day);
  };
  // A pointer to the local `lookup` is stored, so `lookup` has to stay in this scope for as long
  // as options.figures is in use.
  if (reference) options.figures.reference = &lookup;
  // An optional, because the figures are assigned inside the try block but used after it; past the
  // catch it is always set.
  std::optional<NetworkFigures> figures;
  try {
    figures = network_figures(network, options.figures, warn);
  } catch (const NetworkError& e) {
    say(e.what());
    return EXIT_FAILED;
  }
  const NetworkReport report{network, *figures, options.figures,
                             options.seeing ? options.seeing->text() : "",
                             options.reference_file.value_or("")};
  // Only the tables depend on the locale, since JSON does not ask for it.
  const std::string text =
      options.json ? network_json(report) : network_text(report, locale_is_utf8());
  // The result is not checked here: finish() in subcommands.cpp flushes standard output after the
  // command and turns a failed write into EXIT_FAILED.
  std::fwrite(text.data(), 1, text.size(), stdout);

  // The figures are already on their way to standard output, so a file that cannot be written does
  // not cost the user the result. Each file is committed by itself: if --daily succeeds and --csv
  // then fails, the daily file stays, the outputs after the CSV are not tried, and the status is
  // EXIT_FAILED.
  for (const Output& output : outputs) {
    if (!output.name) continue;
    try {
      OutputFile file(output.name);
      // The content is made in full before write() is called, and commit() comes last, so an error
      // on the way leaves this output uncommitted.
      file.write(output.make(report));
      file.commit();
    } catch (const FileError& e) {
      say(e.what());
      return EXIT_FAILED;
    }
  }
  return EXIT_DONE;
}

}  // namespace spotentry::analysis
