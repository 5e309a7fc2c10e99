// spotentry export over hand-made reports, byte for byte, and where its output goes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/command_run.h"
#include "support/report_lines.h"

namespace spotentry {
namespace {

using testing::REPORT_HEADINGS;

const std::string MAY_2000 =
    "********* TELVOR 06-01-2000   10:00:00\r\nFrom: Jane\r\n\r\n\r\n\r\n\r\n"
    "For the month of: MAY 2000\r\n" +
    REPORT_HEADINGS;

const std::string CSV_HEADER = "file,line,date,ut,seeing,g,s,w,ng,sg,ns,ss,observer,remark\r\n";

// A report of one spotless day of May 2000 on line 9, without an identifier.
std::string day_report(int day) {
  return MAY_2000 + "   " + std::to_string(day) +
         "   G      0700     0     0     0     -     -     -     - |      | \r\n";
}

class Export : public testing::CommandRun {
 protected:
  std::set<std::string> folder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

// A day before any header has no date; bytes above 127 come out through the PC glyphs; blanks
// in the identifier are trimmed; a blank seeing, an empty time and a Wolf number of -1 are not
// given; an unreadable line is left out and said so.
TEST_F(Export, WritesWhatIsGivenAndNullForWhatIsNot) {
  // Day 31 has nothing given: a blank seeing, no time, only dash pieces and W -1.
  const std::string nothing_given = std::string("  31  ") + "      " + "   " + "    - " + "    - " +
                                    "   -1 " + "    - " + "    - " + "    - " + "    - " +
                                    "|      |" + "  caf\x82, \"na\x8bve\"\ttab";
  write_file(
      "r.RAW",
      "   3   G      0700     1     1    11     1     0     1     0 | AB   |  early\r\n" +
          MAY_2000 + nothing_given + "\r\nSunnyvale\r\n" +
          "  32   \x82      2459     0  %12345    12     -     -     -     - | X\xb0   | \r\n");
  const Outcome json = run("export --json r.RAW");
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err, "spotentry: r.RAW: 1 unreadable line left out; 'spotentry check' lists it\n");
  EXPECT_EQ(
      json.out,
      "[\n"
      R"({"file":"r.RAW","line":1,"date":null,"ut":"07:00","seeing":"G","g":1,"s":1,"w":11,"ng":1,"sg":0,"ns":1,"ss":0,"observer":"AB","remark":"early"},)"
      "\n"
      R"({"file":"r.RAW","line":10,"date":"2000-05-31","ut":null,"seeing":null,"g":null,"s":null,"w":null,"ng":null,"sg":null,"ns":null,"ss":null,"observer":"","remark":"café, \"naïve\"○tab"},)"
      "\n"
      R"({"file":"r.RAW","line":12,"date":null,"ut":"24:59","seeing":"é","g":0,"s":12345,"w":12,"ng":null,"sg":null,"ns":null,"ss":null,"observer":"X░","remark":""})"
      "\n]\n");

  const Outcome csv = run("export --csv r.RAW");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            CSV_HEADER +
                "r.RAW,1,,07:00,G,1,1,11,1,0,1,0,AB,early\r\n"
                "r.RAW,10,2000-05-31,,,,,,,,,,,\"caf\u00e9, \"\"na\u00efve\"\"\u25cbtab\"\r\n"
                "r.RAW,12,,24:59,\u00e9,0,12345,12,,,,,X\u2591,\r\n");
}

TEST_F(Export, RecordsOfSeveralFilesFollowEachOther) {
  write_file("a.RAW", day_report(1));
  write_file("b.RAW", "");
  write_file("c.RAW", day_report(2));
  const Outcome csv = run("export --csv -- a.RAW b.RAW c.RAW");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out, CSV_HEADER +
                         "a.RAW,9,2000-05-01,07:00,G,0,0,0,,,,,,\r\n"
                         "c.RAW,9,2000-05-02,07:00,G,0,0,0,,,,,,\r\n");
  const Outcome json = run("export --json b.RAW");
  EXPECT_EQ(json.out, "[]\n");
}

// A network's semicolon sheet: the columns named, in their order, by date over the files (the
// day of a.RAW's second block, 1 June, comes after b.RAW's May days), a day without a date last;
// r is 10g + s, or the typed W where g or s is missing.
TEST_F(Export, ColumnsSeparatorHeaderAndOrderAreChosen) {
  const std::string june =
      "********* TELVOR 06-01-2000   10:00:00\r\nFrom: Jane\r\n\r\n\r\n\r\n\r\n"
      "For the month of: JUNE 2000\r\n" +
      REPORT_HEADINGS;
  write_file("a.RAW",
             "   9   G      0700     1     1    11     -     -     -     - | AB   | \r\n" + june +
                 "   1   E      0800     2     5    25     -     -     -     - | AB   | \r\n");
  write_file("b.RAW",
             MAY_2000 +
                 "  20   F;x    0900     -     -    40     -     -     -     - | AB   | \r\n"
                 "   3   G      1000     3     4    34     -     -     -     - | AB   | \r\n");
  const Outcome sheet =
      run("export --csv --separator ';' --columns day,seeing,ut,g,s,r --sort a.RAW b.RAW");
  EXPECT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_EQ(sheet.out,
            "day;seeing;ut;g;s;r\r\n"
            "3;G;10:00;3;4;34\r\n"
            "20;\"F;x\";09:00;;;40\r\n"
            "1;E;08:00;2;5;25\r\n"
            "9;G;07:00;1;1;11\r\n");
  const Outcome unsorted = run("export --csv --no-header --columns r,date,year,month,file a.RAW");
  EXPECT_EQ(unsorted.out, "11,,,,a.RAW\r\n25,2000-06-01,2000,6,a.RAW\r\n");
  const Outcome json = run("export --json --sort --columns date,r b.RAW a.RAW");
  EXPECT_EQ(json.out,
            "[\n{\"date\":\"2000-05-03\",\"r\":34},\n{\"date\":\"2000-05-20\",\"r\":40},\n"
            "{\"date\":\"2000-06-01\",\"r\":25},\n{\"date\":null,\"r\":11}\n]\n");
  // Without options the output is as it always was.
  EXPECT_EQ(
      run("export --csv b.RAW").out.rfind(CSV_HEADER + "b.RAW,9,2000-05-20,09:00,F;x,,,40,", 0),
      0u);
}

// TSV: tabs between the fields, no quoting; a tab or a line end inside a text is a blank.
TEST_F(Export, TsvWritesTabsAndNoQuotes) {
  write_file("tab\tname.RAW",
             MAY_2000 +
                 "   1   G      0700     1     1    11     -     -     -     - | AB   "
                 "|  a \"quoted\" remark\r\n");
  const Outcome tsv = run("export --tsv --columns file,day,remark,r -- \"tab\tname.RAW\"");
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(tsv.out,
            "file\tday\tremark\tr\r\n"
            "tab name.RAW\t1\ta \"quoted\" remark\t11\r\n");
}

TEST_F(Export, WrongColumnsAndSeparatorsAreUsageErrors) {
  write_file("a.RAW", day_report(1));
  const std::string try_help = "Try 'spotentry export --help' for more information.\n";
  const struct {
    std::string arguments, message;
  } cases[] = {
      {"--csv --columns day,rr a.RAW",
       "--columns: no column is named \"rr\" (the columns: file, line, date, ut, seeing, g, s, "
       "w, ng, sg, ns, ss, observer, remark, day, month, year, r)"},
      {"--csv --columns day, a.RAW",
       "--columns: no column is named \"\" (the columns: file, "
       "line, date, ut, seeing, g, s, w, ng, sg, ns, ss, observer, "
       "remark, day, month, year, r)"},
      {"--csv --separator ab a.RAW",
       "--separator takes one printable character other than '\"', as ';'"},
      {"--csv --separator '\"' a.RAW",
       "--separator takes one printable character other than '\"', as ';'"},
      {"--csv --separator ' ' a.RAW",
       "--separator takes one printable character other than '\"', as ';'"},
      {"--json --separator ';' a.RAW", "--separator goes with --csv"},
      {"--tsv --separator ';' a.RAW", "--separator goes with --csv"},
      {"--json --no-header a.RAW", "--no-header goes with --csv or --tsv"},
      {"--csv --tsv a.RAW", "--csv, --tsv and --json do not go together"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run("export " + c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_EQ(outcome.err, "spotentry: " + c.message + "\n" + try_help) << c.arguments;
    EXPECT_EQ(outcome.out, "") << c.arguments;
  }
}

TEST_F(Export, AnOutputFileIsReplacedWholeOrNotAtAll) {
  write_file("a.RAW", day_report(1));
  const std::string csv = CSV_HEADER + "a.RAW,9,2000-05-01,07:00,G,0,0,0,,,,,,\r\n";

  write_file("out.csv", "older export\n");
  ::chmod("out.csv", 0640);
  const Outcome written = run("export --csv -o out.csv a.RAW");
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(read_file("out.csv"), csv);
  struct stat info {};
  ASSERT_EQ(::stat("out.csv", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // the file it replaced kept its mode

  // A report that cannot be read: the older file stays as it was, and no temporary is left.
  write_file("out.csv", "older export\n");
  const Outcome unreadable = run("export --csv -o out.csv a.RAW missing.RAW");
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_EQ(unreadable.err, "spotentry: cannot read missing.RAW: No such file or directory\n");
  EXPECT_EQ(read_file("out.csv"), "older export\n");

  const Outcome no_folder = run("export --csv -o nowhere/out.csv a.RAW");
  EXPECT_EQ(no_folder.status, 1);
  EXPECT_EQ(no_folder.err, "spotentry: cannot write nowhere/out.csv: No such file or directory\n");
  EXPECT_EQ(folder(), (std::set<std::string>{"a.RAW", "out.csv", "out.txt", "err.txt"}));

  const Outcome full = run("export --csv a.RAW", "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "spotentry: cannot write to standard output: No space left on device\n");
}

// An output that names one of the reports, by any name, the observer's profile (the working
// folder's or the one beside a report), or another report (a slip of the shell's completion) would
// put the export in place of the observer's month or profile: it is refused before anything is
// read, and the file stays byte for byte.
TEST_F(Export, AnOutputThatIsAnInputOrTheProfileIsRefused) {
  write_file("a.RAW", day_report(1));
  write_file("b.RAW", day_report(2));
  write_file("SPROFILE.DAT", "ABCD\r\n");
  std::filesystem::create_symlink("b.RAW", "link.RAW");
  std::filesystem::create_directory("sub");
  write_file("sub/c.RAW", day_report(3));
  write_file("sub/SPROFILE.DAT", "EFGH\r\n");
  struct Case {
    std::string arguments;
    std::string output;
    std::string what;
  };
  for (const auto& [arguments, output, what] : std::vector<Case>{
           {"--csv -o a.RAW a.RAW", "a.RAW", "the input a.RAW"},
           {"--json -o ./b.RAW a.RAW b.RAW", "./b.RAW", "the input b.RAW"},
           {"--csv -o link.RAW a.RAW b.RAW", "link.RAW", "the input b.RAW"},
           {"--csv -o b.RAW a.RAW", "b.RAW", "a report file"},
           {"--csv -o SPROFILE.DAT a.RAW", "SPROFILE.DAT", "the observer profile SPROFILE.DAT"},
           {"--csv -o ./SPROFILE.DAT no-such.RAW", "./SPROFILE.DAT",
            "the observer profile SPROFILE.DAT"},
           {"--csv -o $PWD/sub/SPROFILE.DAT $PWD/sub/c.RAW", "$PWD/sub/SPROFILE.DAT",
            "the observer profile $PWD/sub/SPROFILE.DAT"},
           {"--csv -o sub/../sub/SPROFILE.DAT a.RAW sub/c.RAW", "sub/../sub/SPROFILE.DAT",
            "the observer profile sub/SPROFILE.DAT"}}) {
    const Outcome refused = run("export " + arguments);
    EXPECT_EQ(refused.status, 1) << arguments;
    const auto expanded = [](std::string text) {
      for (auto at = text.find("$PWD"); at != std::string::npos; at = text.find("$PWD"))
        text.replace(at, 4, std::filesystem::current_path().string());
      return text;
    };
    EXPECT_EQ(refused.err, "spotentry: cannot write " + expanded(output) + ": it is " +
                               expanded(what) + ", which it would replace\n");
  }
  EXPECT_EQ(read_file("a.RAW"), day_report(1));
  EXPECT_EQ(read_file("b.RAW"), day_report(2));
  EXPECT_EQ(read_file("SPROFILE.DAT"), "ABCD\r\n");
  EXPECT_EQ(read_file("sub/SPROFILE.DAT"), "EFGH\r\n");
  EXPECT_EQ(folder(), (std::set<std::string>{"a.RAW", "b.RAW", "link.RAW", "SPROFILE.DAT", "sub",
                                             "out.txt", "err.txt"}));
}

// A link keeps pointing at the file, now holding the export; a pipe (like a device) is written
// into rather than replaced by a file of that name.
TEST_F(Export, ALinkOrAPipeIsWrittenThrough) {
  write_file("a.RAW", day_report(1));
  const std::string csv = CSV_HEADER + "a.RAW,9,2000-05-01,07:00,G,0,0,0,,,,,,\r\n";
  write_file("target.csv", "old\n");
  std::filesystem::create_symlink("target.csv", "link.csv");
  EXPECT_EQ(run("export --csv -o link.csv a.RAW").status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink("link.csv"));
  EXPECT_EQ(read_file("target.csv"), csv);

  ASSERT_EQ(::mkfifo("out.fifo", 0600), 0);
  const std::string command = "cat out.fifo > got.txt & " + std::string(SPOTENTRY_BINARY) +
                              " export --csv -o out.fifo a.RAW; status=$?; wait; exit $status";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(std::filesystem::status("out.fifo").type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(read_file("got.txt"), csv);
}

}  // namespace
}  // namespace spotentry
