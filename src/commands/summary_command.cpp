/*
 * Turns report files into monthly sunspot figures on standard output and, on request, an SVG
 * chart. Control runs straight down run_summary_command: the options are parsed, the picture's
 * name is checked against the inputs, the reference is read, every report is opened and then read
 * into a MonthCollector, and its months become a MonthSeries. That series, with a MonthTotals,
 * feeds the JSON or text writers and then the charts. The steps that can refuse the input come
 * before the first figure is printed, so only a failing picture can follow printed figures. With
 * --strict, lines left out change the exit status but not the output.
 */
#include "commands/summary_command.h"

#include <cstdio>
#include <optional>

#include "commands/subcommands.h"
#include "common/files.h"
#include "figures/chart_series.h"
#include "figures/month_collector.h"
#include "figures/month_series.h"
#include "figures/reference_series.h"
#include "outputs/month_texts.h"
#include "outputs/output_file.h"
#include "outputs/summary_json.h"
#include "outputs/summary_text.h"
#include "outputs/svg_chart.h"
#include "outputs/text_chart.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

// Kept by hand apart from the option table in parse_summary_options, so a change to one needs the
// same change in the other. The header's extern declaration is what lets other files link to it: a
// const at namespace scope is otherwise private to its own file.
const char* const SUMMARY_HELP =
    "usage: spotentry summary [--json] [--no-chart] [--strict] [--reference SN_FILE]\n"
    "                         [--seeing CODES] [--k-method METHOD] [--svg OUT] FILE...\n"
    "\n"
    "Sums up each month found in the report files (a month keyed over several runs or files is\n"
    "one month; a day found twice counts once, by its later line, with a warning): the days\n"
    "observed, the spotless days, the days with hemisphere counts, and the means of g, s, ng,\n"
    "sg, ns, ss, of the relative number R = 10g + s (the typed W where g or s is missing) and of\n"
    "R_N = 10 ng + ns and R_S = 10 sg + ss, each over the days that give it, with the asymmetry\n"
    "(R_N - R_S) / (R_N + R_S) over the days that give both. Several months add a table with a\n"
    "line over all their days, one of the means of the monthly means and, with 13 consecutive\n"
    "months, the 13-month smoothed mean R (R_13: weights 1/24 at the two ends, 1/12 inside).\n"
    "A chart of R follows: the days of one month, or the monthly means of several; a spotless\n"
    "day is a 0 on the axis, a day not observed a dot, the reference a mark of its own. Lines\n"
    "no month takes (unreadable, or no day of their month) are counted in the output.\n"
    "\n"
    "  --json             print the figures as one JSON document instead (no chart): per month\n"
    "                     month, observer, days_observed, spotless_days, mean_g, mean_s, mean_r,\n"
    "                     mean_ng, mean_sg, mean_ns, mean_ss, mean_rn, mean_rs, asymmetry and,\n"
    "                     with --reference, k_method, k, k_se, k_relative_se, k_days (k_months\n"
    "                     and reference_month with a monthly file), k_mean and k_sd (the mean of\n"
    "                     the ratios and their sd), k_north and k_south with their _se,\n"
    "                     _relative_se and _days (a hemispheric file), k_methods (--k-method\n"
    "                     all); smoothed_r per month with 13 consecutive months; beside the\n"
    "                     months lines_left_out and means_of_months; null where no day gives one\n"
    "  --no-chart         leave out the chart\n"
    "  --strict           exit with status 1 when lines were left out (the figures are still\n"
    "                     written)\n"
    "  --reference FILE   the world centre's sunspot numbers, in any of their public files, as\n"
    "                     semicolons or as text: the daily total, the daily hemispheric (total,\n"
    "                     north, south) or the monthly total file (the monthly smoothed file is\n"
    "                     read as monthly values); told by the first data line, header lines\n"
    "                     before it passed over, -1 missing. Adds the personal k = reference / R\n"
    "                     over the days with R > 0 and a reference above 0, with its standard\n"
    "                     error; with the hemispheric file also k_N = north / R_N and\n"
    "                     k_S = south / R_S; with a monthly file each month's number beside its\n"
    "                     mean R and their ratio, k over the months\n"
    "  --seeing CODES     with a daily --reference: k only from the days of these seeing codes,\n"
    "                     as E,G\n"
    "  --k-method METHOD  how k is taken from the ratios: geometric (their geometric mean, the\n"
    "                     default), mean (their mean), ratio (the sum of the reference over the\n"
    "                     sum of R), or all (the three side by side)\n"
    "  --svg OUT          also write the chart, with the reference and k, as an SVG picture to\n"
    "                     OUT (written whole under a temporary name, then renamed)\n"
    "  --help             print this text and stop\n"
    "  --                 end the options: every argument after it is a file\n"
    "\n"
    "Options and files may come in any order; an option takes its value as --svg OUT or\n"
    "--svg=OUT.\n"
    "\n"
    "Exit status: 0 done; 1 no month in the files, the picture cannot be written, or lines left\n"
    "out with --strict; 2 a wrong command line, or a file that cannot be read.\n";

namespace {

// The command line once parsed. An empty optional means the option was not given, and
// run_summary_command skips the step that goes with it.
struct SummaryOptions {
  bool json = false;
  bool chart = true;
  std::optional<std::string> reference_file;
  std::optional<SeeingFilter> seeing;
  std::optional<std::string> svg_file;
  // Must never be empty: the charts take k_methods[0], while the JSON, the month blocks and the
  // table get the whole list.
  std::vector<KMethod> k_methods = {KMethod::Geometric};  // the first is the main one
  bool strict = false;
  std::vector<std::string> files;
};

// Throws UsageError with the reason. The dispatcher has answered --help already.
SummaryOptions parse_summary_options(const std::vector<std::string>& args) {
  // The handlers below write into this object by reference while parse_options works through the
  // arguments, so it has to be declared before the table and outlive it.
  SummaryOptions options;
  const Option table[] = {
      flag("json", [&] { options.json = true; }),
      flag("no-chart", [&] { options.chart = false; }),
      flag("strict", [&] { options.strict = true; }),
      with_value("reference", [&](const std::string& file) { options.reference_file = file; }),
      with_value("seeing",
                 [&](const std::string& codes) {
                   // A code list that does not parse gives an empty optional, which is turned into
                   // a usage error at once; past this handler an empty seeing can only mean that
                   // the option was not given.
                   options.seeing = SeeingFilter::parse(codes);
                   if (!options.seeing) {
                     throw UsageError("--seeing takes seeing codes separated by commas, as E,G");
                   }
                 }),
      with_value("svg", [&](const std::string& file) { options.svg_file = file; }),
      with_value("k-method",
                 [&](const std::string& name) {
                   // The word all stands for the whole of K_METHODS, in that array's order, so its
                   // first entry becomes the method the charts use.
                   if (name == "all") {
                     options.k_methods.assign(K_METHODS.begin(), K_METHODS.end());
                   } else if (const std::optional<KMethod> method = parse_k_method(name)) {
                     // Replaces the list instead of adding to it; otherwise the default Geometric
                     // would stay in front and remain the main method.
                     options.k_methods = {*method};
                   } else {
                     throw UsageError("--k-method takes geometric, mean, ratio or all, not " +
                                      name);
                   }
                 }),
  };
  options.files = parse_options(table, args);
  // Checked only after all the arguments are parsed, since --seeing may stand before the
  // --reference it depends on.
  if (options.seeing && !options.reference_file) {
    throw UsageError("--seeing goes with --reference");
  }
  if (options.files.empty()) throw UsageError("summary needs at least one report file");
  return options;
}

// The reference series, or nothing when the file cannot be read or does not parse (said).
std::optional<ReferenceSeries> read_reference(const std::string& name) {
  // Opening and parsing share one handler, so either failure is said here and the caller only has
  // to return its status without a message of its own.
  try {
    const OpenFile file = open_report(name);
    return ReferenceSeries::read(name, file.get());
  } catch (const std::exception& e) {  // FileError or ReferenceError
    say(e.what());
    return std::nullopt;
  }
}

}  // namespace

int run_summary_command(const std::vector<std::string>& args) {
  const SummaryOptions options = parse_summary_options(args);

  // A slip of the shell's completion must not put the picture in place of an input.
  if (options.svg_file) {
    // The reference file counts as an input too, so --svg may not name it any more than it may
    // name a report. The check comes before any file is opened.
    std::vector<std::string> inputs = options.files;
    if (options.reference_file) inputs.push_back(*options.reference_file);
    if (const auto refusal = refused_output({*options.svg_file}, inputs)) {
      say(*refusal);
      return EXIT_FAILED;
    }
  }
  // Stays empty without --reference. A pointer to its content is used down to the SVG chart, so it
  // has to live as long as the function body.
  std::optional<ReferenceSeries> reference;
  if (options.reference_file) {
    reference = read_reference(*options.reference_file);
    if (!reference) return EXIT_UNREADABLE;
    // A monthly number is set against the month's mean R, which takes every day.
    if (options.seeing && !reference->daily()) {
      say("--seeing needs a daily reference: " + *options.reference_file + " is a monthly file");
      return EXIT_UNREADABLE;
    }
  }
  // Opened in the order of options.files, which the loop below relies on when it pairs files[i]
  // with options.files[i] for the name.
  std::optional<std::vector<OpenFile>> opened = open_reports(options.files);
  if (!opened) return EXIT_UNREADABLE;
  std::vector<OpenFile>& files = *opened;
  // A report of many runs over the same months warns of a great many days; nothing goes to
  // standard output while the files are read, so the warnings all come before the figures.
  SayBlock warnings;
  // The callback holds a reference to warnings, which is therefore declared before the collector
  // and destroyed after it.
  MonthCollector collector([&](const std::string& warning) { warnings.say(warning); });
  // Files are read in the order of the command line. That order matters: where two of them hold
  // the same day, the later line is the one that counts.
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      collector.read_file(options.files[i], files[i].get());
    } catch (const FileError& e) {
      // The warnings gathered so far are put out first, so that the error which ends the run
      // stands last. No figures have been printed yet, so a failed read leaves no partial result
      // on standard output.
      warnings.flush();
      say(e.what());
      return EXIT_UNREADABLE;
    }
    // Each file is let go as soon as it is read, instead of all of them being held until the
    // figures are written.
    files[i].reset();
  }
  warnings.flush();

  // Used three times below: in the JSON document, in the text output and for the exit status under
  // --strict.
  const long left_out = collector.lines_left_out();
  // A null pointer stands for no reference, and likewise below for no seeing filter. Both point
  // into locals of this function and are good only until it returns.
  const ReferenceSeries* k_source = reference ? &*reference : nullptr;
  const SeeingFilter* seeing = options.seeing ? &*options.seeing : nullptr;
  // The months stay to the end of the process, which gives their memory back at once: a long
  // series is some hundred thousand blocks, and freeing them one by one takes tens of
  // milliseconds. They are kept where a leak checker finds them.
  static auto* const kept = new std::optional<MonthSeries>;
  const MonthSeries& months = kept->emplace(collector.take_months(), k_source, seeing);
  // Ends the run before anything is printed or any picture is written, so the code below can count
  // on at least one month.
  if (months.size() == 0) {
    say("no month found: no report header in the files names a month and year");
    return EXIT_FAILED;
  }

  // Decides which characters the text output may use; the JSON and the SVG do not depend on it.
  const bool utf8 = locale_is_utf8();
  // Writes by length, because a string_view need not end with a null byte. All the writers below
  // send their text through this one function.
  const auto print = [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
  };
  // Starts without any month. Both branches hand it to a writer together with the months before
  // all_days() is asked for the charts, so keep the writing ahead of the charts.
  MonthTotals totals(k_source, seeing);
  if (options.json) {
    write_summary_json(months, totals, left_out, options.k_methods, print);
  } else {
    // The callback appends one month's block to out. The blank line goes before each block but the
    // first, so the output neither begins nor ends with one.
    write_month_texts(
        months, &totals,
        [&](std::size_t i, const MonthSummary& month, std::string& out) {
          if (i > 0) out += '\n';
          out += month_block(month, seeing, options.k_methods, utf8);
        },
        print);
    // With a single month the table over all months is left out, as its block already gives the
    // figures.
    if (months.size() > 1) {
      print("\n");
      write_months_table(months, totals, options.k_methods, print);
    }
    if (left_out > 0) print("\n" + lines_left_out_text(left_out));
    if (options.chart) {
      const ChartSeries series =
          summary_chart_series(months, totals.all_days(), k_source, options.k_methods[0], utf8);
      // The number of months picks the chart: one month is drawn day by day, while two or more,
      // say 12, are drawn as monthly means.
      print("\n" + (months.size() == 1 ? daily_text_chart(series, utf8)
                                       : monthly_text_chart(series, utf8)));
    }
  }
  // Independent of --json and --no-chart: the picture is written whenever --svg was given, and
  // always after the figures.
  if (options.svg_file) {
    // Built anew with true in place of utf8, since a picture file does not depend on the
    // terminal's character set.
    const ChartSeries series =
        summary_chart_series(months, totals.all_days(), k_source, options.k_methods[0], true);
    try {
      // The picture gets its final name only at commit(), so a failure in writing must leave the
      // block before that call. The figures are already printed by then, and the status alone
      // tells a script that the picture is missing.
      OutputFile svg(options.svg_file);
      svg.write(svg_chart(series));
      svg.commit();
    } catch (const FileError& e) {
      say(e.what());
      return EXIT_FAILED;
    }
  }
  // The figures stand without those lines: a script asks to hear of it by the status.
  return options.strict && left_out > 0 ? EXIT_FAILED : 0;
}

}  // namespace spotentry::analysis
