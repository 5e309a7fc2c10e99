// `spotentry summary` run as the real program on report files written by the interactive program
// and on hand-made ones; every figure is checked against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "commands/png_image.h"
#include "support/command_run.h"
#include "support/report_lines.h"
#include "support/whole_month.h"

namespace spotentry::testing {
namespace {

// Checks the summary command by running it on small report files and comparing its text, JSON and
// SVG with known figures. Tests write their inputs through the Summary fixture, either hand-made
// files or a month keyed in by the program itself, then call run(). The text is compared as it
// stands, the JSON is read by json_field and expect_figures, and the SVG is searched as text and
// also rendered to a PNG whose pixels are counted. The fixture sets LC_ALL before each test and
// restores it afterwards, since the locale decides which characters the terminal chart uses.
const std::string TRY_HELP = "Try 'spotentry summary --help' for more information.\n";

// A report header as the program writes it, without information lines; the day lines follow
// from line 10.
std::string header(const std::string& id, const std::string& name, const std::string& month) {
  return "********* TELVOR 04-01-1996   20:00:00\r\n"
         "Solar data from: " +
         id + "\r\n" + name +
         "\r\n"
         "1 Sun Street\r\n\r\nUtopia\r\nann@example.org\r\n"
         "For the month of: " +
         month + "\r\n" + REPORT_HEADINGS;
}

// February: no hemisphere counts. March over two files, day 3 in both: the later line counts.
// April: a header without days.
const std::string FEBRUARY_FILE =
    header("AB  ", "Ann Bee", "FEBRUARY 1996") +
    "   1   G      0930     4     6    46     -     -     -     - | AB   | \r\n"
    "   2   F      1000     1     2    12     -     -     -     - | AB   |  hazy\r\n";
// R is 10g + s, and each hemisphere follows the same sum: day 1 has R 10 x 2 + 10 = 30, R_N 10 x 1
// + 6 = 16 and R_S 10 x 1 + 4 = 14. Day 3 gives R 35 as long as no later line takes its place.
const std::string MARCH_FILE =
    header("AB  ", "Ann Bee", "MARCH 1996") +
    "   1   G      0930     2    10    30     1     1     6     4 | AB   | \r\n"
    "   2   F      1000     0     0     0     0     0     0     0 | AB   | \r\n"
    "   3   G      1000     3     5    35     2     1     3     2 | AB   | \r\n";
// Day 4 has a W but no counts, so it adds to the days of R and not to those of g and s. The second
// header in the same file opens another month.
const std::string LATER_FILE =
    header("AB  ", "Ann Bee", "MARCH 1996") +
    "   3   E      1100     1     5    15     1     0     5     0 | AB   |  retyped\r\n"
    "   4   P      1200     -     -    25     -     -     -     - | AB   | \r\n" +
    header("AB  ", "Ann Bee", "APRIL 1996");

// Fixture that gives a test a known locale and the helpers that write its input files. The change
// to LC_ALL is nested inside the base fixture's work: base SetUp runs first and base TearDown
// last.
class Summary : public CommandRun {
 protected:
  // The program sees the locale of LC_ALL; the C locale unless a test says otherwise.
  void SetUp() override {
    CommandRun::SetUp();
    const char* previous = std::getenv("LC_ALL");
    // Copied into a string before the setenv below, which may change or free the text that getenv
    // points to.
    if (previous) previous_locale_ = previous;
    setenv("LC_ALL", "C", 1);
  }
  void TearDown() override {
    // An empty optional means that LC_ALL was not set at all. That is not the same as an empty
    // value, so the variable is then removed and not set to "".
    if (previous_locale_) {
      setenv("LC_ALL", previous_locale_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    CommandRun::TearDown();
  }
  Outcome run_in_locale(const std::string& locale, const std::string& arguments) {
    setenv("LC_ALL", locale.c_str(), 1);
    Outcome outcome = run(arguments);
    // Back to C, so that a later run() in the same test is not affected; the chart test makes an
    // ASCII run straight after a UTF-8 one.
    setenv("LC_ALL", "C", 1);
    return outcome;
  }

  // The month the interactive program writes for the whole-month key script, as JD9601.RAW.
  void key_in_whole_month() {
    write_file("month.keys", whole_month_steps().key_script());
    const Outcome keyed =
        run(std::string("--replay month.keys --clock \"") + WHOLE_MONTH_CLOCK + "\"");
    // Both checks come before any figure is looked at: sums worked out by hand for the expected
    // report say nothing about a different one. A failed ASSERT leaves this helper and marks the
    // test as failed.
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    ASSERT_EQ(read_file("JD9601.RAW"), whole_month_report());
  }

  // The three files overlap on 3 March. Tests pass mar.RAW before later.RAW when the retyped day
  // is to count, because the order on the command line decides which line is the later one.
  void write_hand_made_files() {
    write_file("feb.RAW", FEBRUARY_FILE);
    write_file("mar.RAW", MARCH_FILE);
    write_file("later.RAW", LATER_FILE);
  }

 private:
  std::optional<std::string> previous_locale_;
};

// The text after `"key": ` in the JSON, from the position of `from` on, up to the comma or
// the line end.
std::string json_field(const std::string& json, const std::string& from, const std::string& key) {
  // The search is not bounded to one block: the first such key after `from` is taken, so `from`
  // has to stand just before the wanted figures. A missing part gives a text in brackets, which is
  // neither "null" nor a number, so that expect_figures fails and shows what was not found.
  const std::size_t start = json.find(from);
  if (start == std::string::npos) return "(no " + from + ")";
  // The closing quote and colon belong to the label, so "k" does not match "k_se" or "k_days".
  const std::string label = "\"" + key + "\": ";
  const std::size_t at = json.find(label, start);
  if (at == std::string::npos) return "(no " + key + ")";
  const std::size_t begin = at + label.size();
  // A string value keeps its quotes and would be cut at a comma inside it. With no comma or line
  // end left, the count is still huge and substr takes the rest.
  return json.substr(begin, json.find_first_of(",\n", begin) - begin);
}

// One expected number in the JSON. In the tests both {} and std::nullopt leave the value empty and
// so ask for null; a zero has to be written as 0.
struct JsonFigure {
  const char* key;
  std::optional<double> value;  // null expected when empty
};

// Compares a list of figures with those that follow `from` in the JSON. The checks are EXPECT and
// not ASSERT, so one run reports all the figures that differ.
void expect_figures(const std::string& json, const std::string& from,
                    const std::vector<JsonFigure>& figures) {
  for (const JsonFigure& figure : figures) {
    const std::string text = json_field(json, from, figure.key);
    if (!figure.value) {
      EXPECT_EQ(text, "null") << from << " " << figure.key;
    } else {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      // The whole text must be a number: "(no mean_g)" stops strtod at once, with end at the
      // bracket. The test for empty text is needed as well, because strtod then returns 0 with end
      // already on the final zero byte.
      EXPECT_TRUE(end && *end == '\0' && !text.empty())
          << from << " " << figure.key << ": " << text;
      // The tolerance asks for far more digits than the text output has: 82 / 31 must come as
      // 2.645161290 or finer, not as 2.6.
      EXPECT_NEAR(value, *figure.value, 1e-9) << from << " " << figure.key;
    }
  }
}

// Sums over the 31 days of the keyed month (ng to ss: the 28 days other than 5, 18 and 23):
// g 82, s 418, R 1238, ng 44, sg 37, ns 227, ss 188, R_N 667, R_S 558.
TEST_F(Summary, AMonthWrittenByTheProgramGivesTheFiguresWorkedOutByHand) {
  key_in_whole_month();
  const Outcome json = run("summary --json JD9601.RAW");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
  EXPECT_EQ(json_field(json.out, "\"month\": \"1996-01\"", "observer"), "\"JD\"");
  // The sums fit together: R is 10 x 82 + 418 = 1238, R_N 10 x 44 + 227 = 667 and R_S 10 x 37 +
  // 188 = 558. The asymmetry is taken from the sums, (667 - 558) / (667 + 558) = 109 / 1225. Each
  // mean divides by the days that have that count, 31 or 28.
  expect_figures(json.out, "\"month\": \"1996-01\"",
                 {{"days_observed", 31},
                  {"spotless_days", 4},
                  {"mean_g", 82.0 / 31},
                  {"mean_s", 418.0 / 31},
                  {"mean_r", 1238.0 / 31},
                  {"mean_ng", 44.0 / 28},
                  {"mean_sg", 37.0 / 28},
                  {"mean_ns", 227.0 / 28},
                  {"mean_ss", 188.0 / 28},
                  {"mean_rn", 667.0 / 28},
                  {"mean_rs", 558.0 / 28},
                  {"asymmetry", 109.0 / 1225}});
  EXPECT_EQ(json.out.find("k_mean"), std::string::npos);  // no reference, no k

  const Outcome text = run("summary --no-chart JD9601.RAW");
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out,
            "JANUARY 1996, JD, Jane Observer\n"
            "  Days observed 31, spotless 4, with hemisphere counts 28\n"
            "  Mean        g      s      R     ng     sg     ns     ss    R_N    R_S\n"
            "  value     2.6   13.5   39.9    1.6    1.3    8.1    6.7   23.8   19.9\n"
            "  days       31     31     31     28     28     28     28     28     28\n"
            "  Asymmetry (R_N - R_S) / (R_N + R_S): 0.089\n");
}

// Days 1 (G, R 42), 2 (F, R 27) and 3 (E, R 60) have 84, 81 and 60 in the reference: k 2, 3
// and 1. Day 4 is missing there (-1), day 5 (R 0) and days from 7 on give no ratio.
const std::string JANUARY_REFERENCE =
    "1996;01;01;1996.001;   84;  4.0;   20;1\n"
    "1996;01;02;1996.004;   81;  4.0;   20;1\n"
    "1996;01;03;1996.007;   60;  4.0;   20;1\n"
    "1996;01;04;1996.010;   -1; -1.0;    0;1\n"
    "1996;01;05;1996.012;   10;  1.0;   20;1\n"
    "1996;02;01;1996.086;   30;  1.0;   20;0\n";

TEST_F(Summary, AReferenceFileGivesTheKnownKFactor) {
  key_in_whole_month();
  write_file("SN.csv", JANUARY_REFERENCE);
  // The ratios 2, 3, 1 (W 42, 27, 60): geometric mean cbrt(6), its log ratios' sd 0.5555 over
  // sqrt(3) the relative error; mean 2 with sd 1; sums 225 / 129 with residuals of R - kW.
  const struct {
    // Extra arguments, empty for the defaults: the geometric mean over days of whatever seeing.
    // The seeing code is also given in lower case, and the text output must still show it as F.
    std::string options;
    const char* method;
    int days;
    double k;
    // Empty for a single day, since one ratio has no spread. The text line then leaves out the
    // "+-" part as well.
    std::optional<double> se;
    // Mean and sd of the ratios themselves, which the JSON gives whichever method yields k. For
    // E,G the ratios are 2 and 1: mean 1.5, sd 0.7071, while k is sqrt(2 x 1) = 1.414 and its
    // relative error ln 2 / 2 = 0.347.
    double mean;
    std::optional<double> sd;
    std::string text_line;
  } cases[] = {
      {"", "geometric", 3, 1.8171205928321397, 0.582834160305082, 2.0, 1.0,
       "  k = reference / R (geometric mean of the ratios): 1.817 +- 0.583 (32.1 %), over 3 "
       "days\n"},
      {"--k-method mean", "mean", 3, 2.0, 0.5773502691896258, 2.0, 1.0,
       "  k = reference / R (mean of the ratios): 2.000 +- 0.577 (28.9 %), over 3 days\n"},
      {"--k-method=ratio", "ratio", 3, 1.744186046511628, 0.5419857911671974, 2.0, 1.0,
       "  k = reference / R (ratio of the sums): 1.744 +- 0.542 (31.1 %), over 3 days\n"},
      {"--seeing E,G", "geometric", 2, std::sqrt(2.0), 0.49012907173427345, 1.5,
       0.70710678118654757,
       "  k = reference / R (geometric mean of the ratios): 1.414 +- 0.490 (34.7 %), over 2 "
       "days of seeing E,G\n"},
      {"--seeing f --k-method mean", "mean", 1, 3.0, std::nullopt, 3.0, std::nullopt,
       "  k = reference / R (mean of the ratios): 3.000, over 1 day of seeing F\n"},
  };
  for (const auto& c : cases) {
    const Outcome json = run("summary --json --reference SN.csv " + c.options + " JD9601.RAW");
    ASSERT_EQ(json.status, 0) << json.err;
    // With one month in the input, the block over all months has to repeat the figures of that
    // month.
    for (const std::string& from :
         {std::string("\"month\": \"1996-01\""), std::string("\"all_months\"")}) {
      EXPECT_EQ(json_field(json.out, from, "k_method"), std::string("\"") + c.method + "\"");
      expect_figures(json.out, from,
                     {{"k", c.k},
                      {"k_se", c.se},
                      {"k_relative_se", c.se ? std::optional(*c.se / c.k) : std::nullopt},
                      {"k_days", c.days},
                      {"k_mean", c.mean},
                      {"k_sd", c.sd}});
    }
    // The list of methods belongs to --k-method all, and k_north to a reference with hemispheres;
    // neither applies here.
    EXPECT_EQ(json.out.find("k_methods"), std::string::npos) << c.options;
    EXPECT_EQ(json.out.find("k_north"), std::string::npos) << c.options;  // a total reference
    const Outcome text = run("summary --no-chart --reference SN.csv " + c.options + " JD9601.RAW");
    EXPECT_NE(text.out.find(c.text_line), std::string::npos) << c.options << "\n" << text.out;
  }
}

TEST_F(Summary, EveryKMethodSideBySide) {
  key_in_whole_month();
  write_file("SN.csv", JANUARY_REFERENCE);
  const Outcome text = run("summary --no-chart --reference SN.csv --k-method all JD9601.RAW");
  ASSERT_EQ(text.status, 0) << text.err;
  // The same three days as in the test before, so the three values must equal those of the single
  // methods. The sd of the ratios stands beside their plain mean, where it is the spread behind
  // the error: 1.000 / sqrt(3) = 0.577.
  EXPECT_NE(text.out.find("  k = reference / R, over 3 days:\n"
                          "    geometric mean of the ratios   1.817 +- 0.583 (32.1 %)\n"
                          "    mean of the ratios             2.000 +- 0.577 (28.9 %) (sd of the "
                          "ratios 1.000)\n"
                          "    ratio of the sums              1.744 +- 0.542 (31.1 %)\n"),
            std::string::npos)
      << text.out;
  const Outcome json = run("summary --json --reference SN.csv --k-method all JD9601.RAW");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"k_methods\": [{\"method\": \"geometric\", \"k\": 1.8171205928321397"),
            std::string::npos)
      << json.out;
  for (const char* method : {"geometric", "mean", "ratio"}) {
    const std::size_t at = json.out.find(std::string("{\"method\": \"") + method + "\"");
    ASSERT_NE(at, std::string::npos) << method;
    // The 12 characters include the closing brace, so this also checks that k_days is 3 and not a
    // longer number such as 31, and that it ends the method's object.
    EXPECT_EQ(json.out.substr(json.out.find("\"k_days\"", at), 12), "\"k_days\": 3}") << method;
  }
  expect_figures(json.out, "{\"method\": \"mean\"", {{"k", 2.0}, {"k_se", 0.5773502691896258}});
  expect_figures(json.out, "{\"method\": \"ratio\"", {{"k", 1.744186046511628}});

  // An unknown method is refused as a wrong command line, even though the reference and the report
  // are in order.
  const Outcome wrong = run("summary --k-method median --reference SN.csv JD9601.RAW");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err,
            "spotentry: --k-method takes geometric, mean, ratio or all, not median\n" + TRY_HELP);
}

// March of the hand-made files: day 1 R 30 (R_N 16, R_S 14), day 3 as retyped R 15 (15, 0),
// day 4 W 25 without hemispheres. The hemispheric file, in its text form with a header row,
// gives ratios 1.5, 2, 2 for the total, 1.5 and 2 for the north and 1.5 for the south.
TEST_F(Summary, AHemisphericReferenceGivesKForEachHemisphere) {
  write_hand_made_files();
  // Total: 45 / 30, 30 / 15 and 50 / 25. North: 24 / 16 and 30 / 15. South: 21 / 14 alone, because
  // day 3 has R_S 0 and gives no ratio. Day 4 has -1 for both hemispheres, which stands for a
  // missing value, and its report line has no hemisphere counts either.
  write_file("hemi.txt",
             "year month day decimal total north south sd sd sd obs obs obs\n"
             "1996 03 01 1996.167   45   24   21   3.0   2.0   2.0   30   20   20\n"
             "1996 03 03 1996.172   30   30    0   3.0   2.0   2.0   30   20   20 *\n"
             "1996 03 04 1996.175   50   -1   -1   3.0  -1.0  -1.0   30    0    0 *\n");
  const Outcome text = run("summary --no-chart --reference hemi.txt mar.RAW later.RAW");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(
      text.out.find(
          "  k = reference / R (geometric mean of the ratios): 1.817 +- 0.174 (9.6 %), "
          "over 3 days\n"
          "  k_N = reference N / R_N (geometric mean of the ratios): 1.732 +- 0.249 (14.4 %), "
          "over 2 days\n"
          "  k_S = reference S / R_S (geometric mean of the ratios): 1.500, over 1 day\n"),
      std::string::npos)
      << text.out;
  const Outcome json = run("summary --json --reference hemi.txt mar.RAW later.RAW");
  // The total gives cbrt(1.5 x 2 x 2) = cbrt(6) and the north sqrt(1.5 x 2) = sqrt(3). The south
  // rests on one day, so it has a k but no error.
  expect_figures(json.out, "\"month\": \"1996-03\"",
                 {{"k", std::cbrt(6.0)},
                  {"k_days", 3},
                  {"k_north", std::sqrt(3.0)},
                  {"k_north_days", 2},
                  {"k_south", 1.5},
                  {"k_south_se", std::nullopt},
                  {"k_south_days", 1}});
}

// February's mean R 29 and March's 17.5 against the monthly file's 43.5 and 35: k 1.5 and 2.
// April has no day, and the file gives it as missing.
TEST_F(Summary, AMonthlyReferenceSetsEachMonthBesideItsMeanR) {
  write_hand_made_files();
  // The rows have no day field, which sets this file apart from the daily ones. Each value is
  // divided by the month's mean R: 43.5 / 29 = 1.5 and 35 / 17.5 = 2.
  write_file("monthly.csv",
             "1996;02;1996.124; 43.5; 3.0; 500;1\n1996;03;1996.206; 35.0; 3.0; 500;1\n"
             "1996;04;1996.290; -1; -1; 0;0\n");
  const Outcome text = run("summary --no-chart --reference monthly.csv feb.RAW mar.RAW later.RAW");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("  Reference (monthly) 43.5 beside mean R 29.0: k = 1.500\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Reference (monthly) 35.0 beside mean R 17.5: k = 2.000\n"),
            std::string::npos);
  EXPECT_NE(text.out.find("  Reference (monthly) - beside mean R -: k = -\n"), std::string::npos);
  // The last row has no reference of its own. Its k is the geometric mean of the monthly ones,
  // sqrt(1.5 x 2) = 1.732, over the two months that have one, and not a quotient with the mean R
  // 21.3 of all days.
  EXPECT_NE(text.out.find(
                "Month   Obs.  Days  R=0      g      s      R    R_N    R_S  Asym.   Ref.       k "
                "k months\n"
                "1996-02 AB       2    0    2.5    4.0   29.0      -      -      -   43.5   1.500 "
                "       1\n"
                "1996-03 AB       4    1    1.0    5.0   17.5   10.3    4.7  0.378   35.0   2.000 "
                "       1\n"
                "1996-04 AB       0    0      -      -      -      -      -      -      -       - "
                "       0\n"
                "All days         6    1    1.6    4.6   21.3   10.3    4.7  0.378      -   1.732 "
                "       2\n"),
            std::string::npos)
      << text.out;
  const Outcome json = run("summary --json --reference monthly.csv feb.RAW mar.RAW later.RAW");
  expect_figures(json.out, "\"month\": \"1996-03\"",
                 {{"reference_month", 35.0}, {"k", 2.0}, {"k_months", 1}});
  expect_figures(json.out, "\"all_months\"",
                 {{"reference_month", std::nullopt}, {"k", std::sqrt(3.0)}, {"k_months", 2}});
  // A monthly value cannot be split by the seeing of single days, so the option is refused once
  // the file turns out to be monthly, and the message names the file.
  const Outcome seeing =
      run("summary --reference monthly.csv --seeing G feb.RAW mar.RAW later.RAW");
  EXPECT_EQ(seeing.status, 2);
  EXPECT_EQ(seeing.err,
            "spotentry: --seeing needs a daily reference: monthly.csv is a monthly file\n");
}

TEST_F(Summary, MonthsOverSeveralFilesGiveBlocksAndATable) {
  write_hand_made_files();
  const Outcome outcome = run("summary --no-chart feb.RAW mar.RAW later.RAW");
  EXPECT_EQ(outcome.status, 0);
  // The warning names both places, the line that counts and the one it replaces. It goes to err,
  // so the figures in out stay clean for comparison, and the status is still 0.
  EXPECT_EQ(outcome.err,
            "spotentry: later.RAW:10: day 3 of 1996-03 is also on mar.RAW:12; this later line "
            "counts\n");
  // March: day 1 R 30 (R_N 16, R_S 14), day 2 spotless (0, 0), day 3 as retyped R 15 (15, 0),
  // day 4 only W 25. February: R 46 and 12. All: R 128 over 6 days; g 8 and s 23 over 5.
  EXPECT_EQ(outcome.out,
            "FEBRUARY 1996, AB, Ann Bee\n"
            "  Days observed 2, spotless 0, with hemisphere counts 0\n"
            "  Mean        g      s      R     ng     sg     ns     ss    R_N    R_S\n"
            "  value     2.5    4.0   29.0      -      -      -      -      -      -\n"
            "  days        2      2      2      0      0      0      0      0      0\n"
            "  Asymmetry (R_N - R_S) / (R_N + R_S): -\n"
            "\n"
            "MARCH 1996, AB, Ann Bee\n"
            "  Days observed 4, spotless 1, with hemisphere counts 3\n"
            "  Mean        g      s      R     ng     sg     ns     ss    R_N    R_S\n"
            "  value     1.0    5.0   17.5    0.7    0.3    3.7    1.3   10.3    4.7\n"
            "  days        3      3      4      3      3      3      3      3      3\n"
            "  Asymmetry (R_N - R_S) / (R_N + R_S): 0.378\n"
            "\n"
            "APRIL 1996, AB, Ann Bee\n"
            "  Days observed 0, spotless 0, with hemisphere counts 0\n"
            "  Mean        g      s      R     ng     sg     ns     ss    R_N    R_S\n"
            "  value       -      -      -      -      -      -      -      -      -\n"
            "  days        0      0      0      0      0      0      0      0      0\n"
            "  Asymmetry (R_N - R_S) / (R_N + R_S): -\n"
            "\n"
            "Month   Obs.  Days  R=0      g      s      R    R_N    R_S  Asym.\n"
            "1996-02 AB       2    0    2.5    4.0   29.0      -      -      -\n"
            "1996-03 AB       4    1    1.0    5.0   17.5   10.3    4.7  0.378\n"
            "1996-04 AB       0    0      -      -      -      -      -      -\n"
            "All days         6    1    1.6    4.6   21.3   10.3    4.7  0.378\n"
            // The means of the monthly means weigh February and March alike: g (2.5 + 1) / 2,
            // R (29 + 17.5) / 2; April gives none.
            "Months' mean               1.8    4.5   23.2   10.3    4.7\n"
            "(All days: the mean over every day; Months' mean: the mean of the monthly means)\n");

  // In the other order the line of mar.RAW is the later one: day 3 then gives R 35.
  const Outcome reversed = run("summary --no-chart later.RAW mar.RAW");
  // R is now (30 + 0 + 35 + 25) / 4 = 22.5 and g (2 + 0 + 3) / 3 = 1.7, so the file order alone
  // changes the month's figures.
  EXPECT_NE(reversed.out.find("1996-03 AB       4    1    1.7    5.0   22.5"), std::string::npos)
      << reversed.out;

  const Outcome json = run("summary --json feb.RAW mar.RAW later.RAW");
  EXPECT_EQ(json.status, 0);
  // A month without days keeps its block: the numbers of days are 0 but the means are null, since
  // there is nothing to divide by.
  expect_figures(json.out, "\"month\": \"1996-04\"",
                 {{"days_observed", 0},
                  {"spotless_days", 0},
                  {"mean_g", {}},
                  {"mean_r", {}},
                  {"mean_rn", {}},
                  {"asymmetry", {}}});
  expect_figures(json.out, "\"month\": \"1996-02\"",
                 {{"mean_r", 29}, {"mean_ng", {}}, {"mean_rs", {}}, {"asymmetry", {}}});
  expect_figures(json.out, "\"month\": \"1996-03\"",
                 {{"mean_r", 17.5},
                  {"mean_ng", 2.0 / 3},
                  {"mean_rn", 31.0 / 3},
                  {"mean_rs", 14.0 / 3},
                  {"asymmetry", 17.0 / 45}});
  expect_figures(json.out, "\"all_months\"",
                 {{"days_observed", 6}, {"mean_r", 128.0 / 6}, {"mean_s", 23.0 / 5}});
  // February has no hemisphere counts, so the mean of the monthly R_S is March's 14 / 3 by itself.
  // April adds to no mean, and months_with_r is 2 and not 3.
  expect_figures(
      json.out, "\"means_of_months\"",
      {{"mean_g", 1.75}, {"mean_r", 23.25}, {"mean_rs", 14.0 / 3}, {"months_with_r", 2}});
  // "{" finds the very start of the JSON, so the first lines_left_out of the whole document is
  // read.
  expect_figures(json.out, "{", {{"lines_left_out", 0}});
  EXPECT_EQ(json.out.find("smoothed_r"), std::string::npos);  // three months: none
}

// Lines no month takes are counted in the output itself, and --strict makes them a failure.
// Here: an unreadable line, and day 31 of April.
TEST_F(Summary, LinesLeftOutAreCountedInTheOutput) {
  write_file("damaged.RAW",
             header("AB  ", "Ann Bee", "APRIL 1996") +
                 "   1   G      0930     2    10    30     -     -     -     - | AB   | \r\n"
                 "this line is damaged\r\n"
                 "  31   G      0930     2    10    30     -     -     -     - | AB   | \r\n");
  const Outcome text = run("summary --no-chart damaged.RAW");
  EXPECT_EQ(text.status, 0) << text.err;
  // Both kinds of line fall under one number. The impossible day also gets a message of its own in
  // err, checked below, because its line could be read.
  EXPECT_NE(text.out.find("\n2 lines of the report files left out (unreadable, or no day of a "
                          "month); 'spotentry check' lists them\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.err.find("day 31 is not in APRIL 1996"), std::string::npos) << text.err;
  const Outcome json = run("summary --json damaged.RAW");
  EXPECT_EQ(json.status, 0);
  expect_figures(json.out, "{", {{"lines_left_out", 2}, {"days_observed", 1}});
  const struct {
    const char* arguments;
    const char* figures;  // still written in full
  } strict_cases[] = {{"summary --strict --no-chart damaged.RAW", "Days observed 1,"},
                      {"summary --json --strict damaged.RAW", "\"days_observed\": 1,"}};
  // --strict changes the exit status from 0 to 1 and nothing is held back: the figures of the one
  // good day are still in the output.
  for (const auto& c : strict_cases) {
    const Outcome strict = run(c.arguments);
    EXPECT_EQ(strict.status, 1) << c.arguments;
    EXPECT_NE(strict.out.find(c.figures), std::string::npos) << c.arguments << "\n" << strict.out;
  }
  write_hand_made_files();
  EXPECT_EQ(run("summary --strict --no-chart feb.RAW").status, 0);  // nothing left out
}

// Thirteen consecutive months of R 1 to 13 (one day each): the middle month's smoothed mean is
// ((1 + 13) / 2 + 2 + ... + 12) / 12 = (7 + 77) / 12 = 7, and no other month has one.
TEST_F(Summary, ThirteenMonthsGiveTheSmoothedMeanOfTheMiddleOne) {
  const char* const names[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                               "MAY",       "JUNE",     "JULY",     "AUGUST",
                               "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
  std::string files;
  // The thirteenth file, i = 12, wraps round to names[0] and the year 1996 + 12 / 12 = 1997, so
  // the months follow on without a gap.
  for (int i = 0; i < 13; ++i) {
    const std::string name = "m" + std::to_string(i) + ".RAW";
    const std::string month = std::string(names[i % 12]) + " " + std::to_string(1996 + i / 12);
    char day[96];
    // The day has W alone, with dashes for the counts. %4d keeps the width of the field, so 1 and
    // 13 end in the same column of the day line.
    std::snprintf(day, sizeof day,
                  "   1   G      0930     -     -  %4d     -     -     -     - | AB   | \r\n",
                  i + 1);
    write_file(name, header("AB  ", "Ann Bee", month) + day);
    files += " " + name;
  }
  const Outcome json = run("summary --json" + files);
  ASSERT_EQ(json.status, 0) << json.err;
  // July 1996 is i = 6 with R 7, and its smoothed mean is also 7. It is the one month with six
  // months on both sides.
  expect_figures(json.out, "\"month\": \"1996-07\"", {{"mean_r", 7}, {"smoothed_r", 7}});
  for (const char* month : {"1996-01", "1996-06", "1996-08", "1997-01"}) {
    // June and August are the nearest misses, each one month short at one end; January and January
    // are the two ends of the series.
    expect_figures(json.out, std::string("\"month\": \"") + month + "\"", {{"smoothed_r", {}}});
  }
  const Outcome text = run("summary --no-chart" + files);
  EXPECT_NE(text.out.find("Month   Obs.  Days  R=0      g      s      R   R_13    R_N"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("1996-07 AB       1    0      -      -    7.0    7.0"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("R_13: the 13-month smoothed mean R"), std::string::npos);
  // Without --no-chart the same run draws the terminal chart and writes the SVG, so both are
  // checked for the smoothed series. The diamond needs a UTF-8 locale.
  const Outcome chart = run_in_locale("C.UTF-8", "summary --svg chart.svg" + files);
  EXPECT_NE(chart.out.find("◆ 13-month smoothed"), std::string::npos) << chart.out;
  EXPECT_NE(read_file("chart.svg").find("<polyline class=\"smoothed\""), std::string::npos);
}

// Counts as wide as the day line's overflow allows stay apart in the columns of means.
TEST_F(Summary, WideMeansKeepTheirColumnsApart) {
  // W is 10 x 1234 + 5 = 12345. Printed as 12345.0 it has seven characters, as many as a column of
  // the means is wide, and yet a blank must stand before it.
  write_file("wide.RAW",
             header("AB  ", "Ann Bee", "MAY 1996") +
                 "   1   G      0800   %1234     5 12345     0     0     0     0 | AB   | \r\n");
  const Outcome outcome = run("summary --no-chart wide.RAW");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("  value  1234.0    5.0 12345.0    0.0"), std::string::npos)
      << outcome.out;
}

TEST_F(Summary, TheTerminalChartUsesBlocksOnlyInAUtf8Locale) {
  write_hand_made_files();
  const Outcome utf8 = run_in_locale("C.UTF-8", "summary feb.RAW mar.RAW later.RAW");
  EXPECT_NE(utf8.out.find("█"), std::string::npos);
  EXPECT_NE(utf8.out.find("┊ mean 21.3"), std::string::npos);
  const Outcome ascii = run("summary feb.RAW mar.RAW later.RAW");
  EXPECT_NE(ascii.out.find("#"), std::string::npos);
  EXPECT_NE(ascii.out.find(": mean 21.3"), std::string::npos);
  // Every byte of a character outside ASCII has its top bit set in UTF-8, so this finds any block
  // or dotted line that slipped into the C locale's output.
  for (const char c : ascii.out) EXPECT_EQ(static_cast<unsigned char>(c) & 0x80, 0) << ascii.out;
  const Outcome none = run_in_locale("C.UTF-8", "summary --no-chart feb.RAW mar.RAW later.RAW");
  EXPECT_EQ(none.out.find("Monthly mean R"), std::string::npos);
  // The output without a chart must be a prefix of the one with it, so asking for a chart alters
  // none of the figures.
  EXPECT_EQ(utf8.out.rfind(none.out, 0), 0u);  // the chart only follows the figures
}

TEST_F(Summary, ProblemsGiveAMessageAndTheirExitStatus) {
  write_hand_made_files();
  write_file("SN.csv", "1996;03;01;1996.163;  30;  2.0;  20;1\n1996;03;02;1996.166;  30\n");
  write_file("notes.txt", "not a report\n");
  write_file("nomonth.RAW", header("AB  ", "Ann Bee", "SOMETIME"));
  const struct {
    // Status 2 stands for a wrong command line or an input that cannot be read, 1 for files
    // without a month or a picture that cannot be written. err is compared in full, so a message
    // too many fails as well; with two missing files both must be named.
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"summary", 2, "spotentry: summary needs at least one report file\n" + TRY_HELP},
      {"summary --bogus mar.RAW", 2, "spotentry: unknown option --bogus\n" + TRY_HELP},
      {"summary --svg", 2, "spotentry: --svg needs a value\n" + TRY_HELP},
      {"summary --no-chart=yes mar.RAW", 2, "spotentry: --no-chart takes no value\n" + TRY_HELP},
      {"summary --ref SN.csv mar.RAW", 2,
       "spotentry: unknown option --ref (did you mean --reference?)\n" + TRY_HELP},
      {"summary --seeing E mar.RAW", 2, "spotentry: --seeing goes with --reference\n" + TRY_HELP},
      {"summary --reference SN.csv --seeing , mar.RAW", 2,
       "spotentry: --seeing takes seeing codes separated by commas, as E,G\n" + TRY_HELP},
      {"summary mar.RAW missing.RAW gone.RAW", 2,
       "spotentry: cannot read missing.RAW: No such file or directory\n"
       "spotentry: cannot read gone.RAW: No such file or directory\n"},
      {"summary --reference none.csv mar.RAW", 2,
       "spotentry: cannot read none.csv: No such file or directory\n"},
      {"summary --reference SN.csv mar.RAW", 2,
       "spotentry: SN.csv:2: expected 8 fields separated by ';' (year;month;day;decimal year;"
       "number;sd;observations;definitive), found 5\n"},
      {"summary notes.txt", 1,
       "spotentry: notes.txt: 1 unreadable line left out; 'spotentry check' lists it\n"
       "spotentry: no month found: no report header in the files names a month and year\n"},
      {"summary nomonth.RAW", 1,
       "spotentry: nomonth.RAW:1: the header gives no month and year (\"SOMETIME\"); its days "
       "are passed over\n"
       "spotentry: no month found: no report header in the files names a month and year\n"},
      {"summary --svg nofolder/chart.svg mar.RAW", 1,
       "spotentry: cannot write nofolder/chart.svg: No such file or directory\n"},
      // The picture never takes the place of a report, given or not, nor of the reference.
      {"summary --svg mar.RAW feb.RAW mar.RAW", 1,
       "spotentry: cannot write mar.RAW: it is the input mar.RAW, which it would replace\n"},
      {"summary --reference SN.csv --svg SN.csv mar.RAW", 1,
       "spotentry: cannot write SN.csv: it is the input SN.csv, which it would replace\n"},
      {"summary --svg later.RAW feb.RAW", 1,
       "spotentry: cannot write later.RAW: it is a report file, which it would replace\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments;
    EXPECT_EQ(outcome.err, c.err) << c.arguments;
  }
  // The refused --svg runs above must have left their targets as they were. later.RAW was not
  // among the inputs of its run, so there it had to be recognised as a report.
  EXPECT_EQ(read_file("mar.RAW"), MARCH_FILE);
  EXPECT_EQ(read_file("later.RAW"), LATER_FILE);
  EXPECT_EQ(read_file("SN.csv").rfind("1996;03;01;", 0), 0u);
  for (const char* asks : {"summary --help", "summary mar.RAW -h", "help summary"}) {
    const Outcome help = run(asks);
    EXPECT_EQ(help.status, 0) << asks;
    EXPECT_EQ(help.out.rfind("usage: spotentry summary", 0), 0u) << asks;
  }
  EXPECT_NE(run("help").out.find("  summary "), std::string::npos);
}

// The chart as SVG, rendered by a real SVG renderer: the picture has its size and shows the
// bars, the reference line and the mean line in their colours.
TEST_F(Summary, TheSvgChartRendersWithBarsReferenceAndMean) {
  // Asked first, so that a machine without the renderer gets the hint on how to install it and not
  // a failure about a picture.
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
      << "rsvg-convert is missing: scripts/ensure-deps.sh test installs it";
  key_in_whole_month();
  write_file("SN.csv", JANUARY_REFERENCE);
  // A name that needs escaping in XML, and a PC character (129, u with diaeresis).
  write_file("feb.RAW",
             header("AB  ", "Ann & <Bee> \x81", "FEBRUARY 1996") +
                 "   1   G      0930     4     6    46     -     -     -     - | AB   | \r\n");
  const struct {
    std::string arguments;
    std::string title;
    // Lower bounds, as the exact numbers depend on how the renderer smooths edges. A
    // reference_pixels of 0 means more than "no minimum": the loop then requires that its colour
    // does not appear at all.
    std::size_t bar_pixels, reference_pixels, mean_pixels;  // at least
  } cases[] = {
      {"--reference SN.csv JD9601.RAW", "Daily R, JANUARY 1996, JD, Jane Observer", 20000, 60, 300},
      {"feb.RAW", "Daily R, FEBRUARY 1996, AB, Ann &amp; &lt;Bee&gt; \xC3\xBC", 2000, 0, 300},
      {"--reference SN.csv JD9601.RAW feb.RAW", "Monthly mean R of JD, AB", 20000, 60, 300},
      // More than three observers are counted, not named: each month's label names its own.
      {"JD9601.RAW feb.RAW mar.RAW apr.RAW", ">Monthly mean R of 4 observers, JANUARY 1996 to",
       2000, 0, 300},
  };
  // Two more observers, CD and EF, beside JD and AB. Together they make the four that the last
  // case needs for its title.
  for (const auto& [name, id, month] :
       {std::tuple{"mar.RAW", "CD  ", "MARCH 1996"}, std::tuple{"apr.RAW", "EF  ", "APRIL 1996"}}) {
    // The code goes into the day line as well as into the header, so that the file names one
    // observer throughout.
    write_file(name, header(id, "Cy", month) +
                         "   1   G      0930     4     6    46     -     -  "
                         "   -     - | " +
                         id + " | \r\n");
  }
  for (const auto& c : cases) {
    const Outcome outcome = run("summary --no-chart --svg chart.svg " + c.arguments);
    ASSERT_EQ(outcome.status, 0) << c.arguments << ": " << outcome.err;
    EXPECT_NE(read_file("chart.svg").find(c.title), std::string::npos) << c.arguments;
    // The name is used again by the next case. If the renderer wrote nothing, the picture left
    // from the case before would otherwise be read in its place.
    std::filesystem::remove("chart.png");
    ASSERT_EQ(std::system("rsvg-convert chart.svg -o chart.png 2>render.txt"), 0)
        << c.arguments << ": " << read_file("render.txt");
    const std::optional<PngImage> image = read_png("chart.png");
    // ASSERT, since the lines below dereference the optional; it is empty if the renderer's file
    // is not of the kind read_png takes.
    ASSERT_TRUE(image.has_value()) << c.arguments;
    EXPECT_EQ(image->width, 800u);
    EXPECT_EQ(image->height, 450u);
    // A tolerance of 4 leaves out most blended edge pixels, so what is counted is the solid colour
    // of the bars.
    EXPECT_GE(image->count(0x4a7ebb, 4), c.bar_pixels) << c.arguments;
    EXPECT_GE(image->count(0xe67e22, 4), c.reference_pixels) << c.arguments;
    if (c.reference_pixels == 0) {
      EXPECT_EQ(image->count(0xe67e22, 4), 0u) << c.arguments;
    }
    EXPECT_GE(image->count(0xc0392b, 4), c.mean_pixels) << c.arguments;
    // Most of the picture is its white background, and there is text in black.
    EXPECT_GE(image->count(0xffffff, 0), 800u * 450 / 2);
    // The wide tolerance lets in the dark greys at the edges of letters, up to 60 in each of red,
    // green and blue.
    EXPECT_GE(image->count(0x000000, 60), 500u);
  }
}

// March of mar.RAW: day 2 spotless, days 4 to 31 not observed. The SVG marks each
// in its own way, says so in its legend, and prints k with its method.
TEST_F(Summary, TheSvgChartTellsSpotlessFromNotObservedAndNamesK) {
  write_hand_made_files();
  // Day 2 is not in this reference, so k rests on days 1 and 3. later.RAW is not given, so day 3
  // has R 35 here.
  write_file("SN.csv", "1996;03;01;1996.167;45;1.0;1;1\n1996;03;03;1996.172;30;1.0;1;1\n");
  const Outcome outcome =
      run("summary --no-chart --reference SN.csv --k-method ratio --svg "
          "chart.svg mar.RAW");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string svg = read_file("chart.svg");
  const auto count = [&](const std::string& text) {
    std::size_t found = 0;
    // The search goes on one character after the last match, so it ends when find returns npos and
    // no match is counted twice.
    for (std::size_t at = svg.find(text); at != std::string::npos; at = svg.find(text, at + 1)) {
      ++found;
    }
    return found;
  };
  EXPECT_EQ(count("class=\"spotless\""), 1u);
  // March has 31 days and the report covers days 1 to 3, which leaves 28. The legend's own mark
  // must not carry this class, or the number would be 29.
  EXPECT_EQ(count("class=\"not-observed\""), 28u);
  EXPECT_EQ(count(">Spotless day (R = 0)<"), 1u);
  EXPECT_EQ(count(">Not observed<"), 1u);
  // Day 1: 45 / 30, day 3: 30 / 35: the sums 75 / 65.
  EXPECT_EQ(count("class=\"k\" text-anchor=\"middle\" font-size=\"13\">k = 1.154 \u00b1 "), 1u)
      << svg;
  EXPECT_EQ(count("(ratio of the sums, 2 days)</text>"), 1u) << svg;
  ASSERT_EQ(std::system("rsvg-convert chart.svg -o chart.png 2>render.txt"), 0)
      << read_file("render.txt");
  const std::optional<PngImage> image = read_png("chart.png");
  ASSERT_TRUE(image.has_value());
  // At least 40 pixels for each of the 28 days, 1120 in all. Grey 0xb8 is 184, so with tolerance 4
  // each channel may lie between 180 and 188.
  EXPECT_GE(image->count(0xb8b8b8, 4), 28u * 40);  // the bands under the axis, and the legend's
}

}  // namespace
}  // namespace spotentry::testing
