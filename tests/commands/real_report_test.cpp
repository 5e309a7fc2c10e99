// Reports written by the interactive program itself (headless runs on key scripts), read back
// by check and export: an overflowed group and spot count, dash pieces, a day 31 in November
// (which the day field refuses, so the day is keyed again), a day keyed twice, counts no sky
// shows (kept after their warning), and an appended run with a header of its own whose field
// order leaves out the time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/command_run.h"
#include "support/sample_profile.h"

namespace spotentry {
namespace {

const std::string IDENTITY =
    "ABCD\r\nJane Observer\r\n12 Hill Road\r\n\r\nTownsville\r\njane@example.org\r\n"
    "Refractor 80 mm\r\n//END\r\n";
const std::string ORDER_WITHOUT_TIME = "DAY\r\nSEE\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n";

// The answers of one day, each ended with Enter.
std::string day(const std::vector<std::string>& answers) {
  std::string keys;
  for (const auto& answer : answers) keys += answer + "<Enter>";
  return keys;
}

class RealReport : public testing::CommandRun {
 protected:
  void SetUp() override {
    CommandRun::SetUp();
    write_file("SPROFILE.DAT", IDENTITY + testing::STANDARD_ORDER_LINES);
    key_in("nov 2018<Enter><Enter>" +
           day({"7", "1", "930", "3", "12", "42", "2", "1", "8", "4", "faculae near limb"}) +
           day({"8", "", "1100", "1234", "10000", "22340", "", "", "", "", ""}) +
           day({"9", "2", "1200", "5", "20", "99", "3", "2", "10", "10", ""}) + day({"31"}) +
           day({"11", "0", "1315", "0", "0", "0", "0", "0", "0", "0", "spots, \"many\""}));
    append_day_keyed_again(day({"9", "2", "1230", "5", "20", "70", "3", "2", "10", "10", ""}));
    key_in("nov 2018<Enter><Enter>Y<Enter>" +
           day({"5", "1", "800", "1", "1", "11", "1", "0", "1", "0", "late"}));
    // The second run names the same file and answers the append question with A: a further
    // header, then days without a time.
    write_file("SPROFILE.DAT", IDENTITY + ORDER_WITHOUT_TIME);
    key_in("nov 2018<Enter><Enter>A<Enter>" +
               day({"10", "3", "2", "5", "25", "1", "1", "", "", "no time"}),
           "2018-12-02 08:00:00.00");
    append_day_keyed_again(day({"7", "4", "0", "0", "0", "", "", "", "", ""}));
    key_in("nov 2018<Enter><Enter>Y<Enter>" +
           day({"6", "", "1", "2", "12", "0", "1", "2", "0", ""}));
  }

  void key_in(const std::string& keys, const std::string& clock = "2018-12-01 21:05:09.50") {
    write_file("run.keys", keys + "<Esc>");
    ASSERT_EQ(run("--replay run.keys --clock '" + clock + "'").status, 0);
  }

  // A second line for a day the report holds, as earlier versions of the program wrote it (the
  // program now asks before a held day is keyed again): keyed into a report of its own and the
  // line copied after the report's last.
  void append_day_keyed_again(const std::string& keys) {
    key_in("nov 2018<Enter>AGAIN.RAW<Enter>" + keys);
    const std::string again = read_file("AGAIN.RAW");
    const std::size_t start = again.rfind("\r\n", again.size() - 3) + 2;
    write_file("ABCD1811.RAW", read_file("ABCD1811.RAW") + again.substr(start));
    std::filesystem::remove("AGAIN.RAW");
  }
};

// Lines 1-10 and 17-26 are the two header blocks; days are on 11-16 and 27-29.
TEST_F(RealReport, CheckListsEveryProblemWithItsLine) {
  const Outcome outcome = run("check ABCD1811.RAW");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out,
            "ABCD1811.RAW:13: Wolf number error: W is 99 but 10g + s is 10 x 5 + 20 = 70\n"
            "ABCD1811.RAW:15: day 9 keyed twice: differs from line 13\n"
            "ABCD1811.RAW:16: warning: day 5 comes after day 11 (line 14)\n"
            "ABCD1811.RAW:28: day 7 keyed twice: differs from line 11\n"
            "ABCD1811.RAW:29: warning: day 6 comes after day 10 (line 27)\n"
            "ABCD1811.RAW:29: spots without groups in the north: ng is 0 but ns is 2\n"
            "ABCD1811.RAW:29: groups without spots in the south: sg is 1 but ss is 0\n"
            "ABCD1811.RAW: 9 day lines, 5 problems, 2 warnings\n");

  const Outcome quiet = run("check --quiet ABCD1811.RAW");
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.out, "ABCD1811.RAW: 9 day lines, 5 problems, 2 warnings\n");
}

TEST_F(RealReport, ExportGivesEveryDayLineInFileOrder) {
  const Outcome csv = run("export --csv ABCD1811.RAW");
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.err, "");
  EXPECT_EQ(csv.out,
            "file,line,date,ut,seeing,g,s,w,ng,sg,ns,ss,observer,remark\r\n"
            "ABCD1811.RAW,11,2018-11-07,09:30,G,3,12,42,2,1,8,4,ABCD,faculae near limb\r\n"
            "ABCD1811.RAW,12,2018-11-08,11:00,,1234,10000,22340,,,,,ABCD,\r\n"
            "ABCD1811.RAW,13,2018-11-09,12:00,F,5,20,99,3,2,10,10,ABCD,\r\n"
            "ABCD1811.RAW,14,2018-11-11,13:15,E,0,0,0,0,0,0,0,ABCD,\"spots, \"\"many\"\"\"\r\n"
            "ABCD1811.RAW,15,2018-11-09,12:30,F,5,20,70,3,2,10,10,ABCD,\r\n"
            "ABCD1811.RAW,16,2018-11-05,08:00,G,1,1,11,1,0,1,0,ABCD,late\r\n"
            "ABCD1811.RAW,27,2018-11-10,,P,2,5,25,1,1,,,ABCD,no time\r\n"
            "ABCD1811.RAW,28,2018-11-07,,B,0,0,0,,,,,ABCD,\r\n"
            "ABCD1811.RAW,29,2018-11-06,,,1,2,12,0,1,2,0,ABCD,\r\n");

  const Outcome json = run("export --json ABCD1811.RAW");
  EXPECT_EQ(json.status, 0) << json.err;
  const std::string file = R"({"file":"ABCD1811.RAW",)";
  EXPECT_EQ(
      json.out,
      "[\n" + file +
          R"("line":11,"date":"2018-11-07","ut":"09:30","seeing":"G","g":3,"s":12,"w":42,"ng":2,"sg":1,"ns":8,"ss":4,"observer":"ABCD","remark":"faculae near limb"},)"
          "\n" +
          file +
          R"("line":12,"date":"2018-11-08","ut":"11:00","seeing":null,"g":1234,"s":10000,"w":22340,"ng":null,"sg":null,"ns":null,"ss":null,"observer":"ABCD","remark":""},)"
          "\n" +
          file +
          R"("line":13,"date":"2018-11-09","ut":"12:00","seeing":"F","g":5,"s":20,"w":99,"ng":3,"sg":2,"ns":10,"ss":10,"observer":"ABCD","remark":""},)"
          "\n" +
          file +
          R"("line":14,"date":"2018-11-11","ut":"13:15","seeing":"E","g":0,"s":0,"w":0,"ng":0,"sg":0,"ns":0,"ss":0,"observer":"ABCD","remark":"spots, \"many\""},)"
          "\n" +
          file +
          R"("line":15,"date":"2018-11-09","ut":"12:30","seeing":"F","g":5,"s":20,"w":70,"ng":3,"sg":2,"ns":10,"ss":10,"observer":"ABCD","remark":""},)"
          "\n" +
          file +
          R"("line":16,"date":"2018-11-05","ut":"08:00","seeing":"G","g":1,"s":1,"w":11,"ng":1,"sg":0,"ns":1,"ss":0,"observer":"ABCD","remark":"late"},)"
          "\n" +
          file +
          R"("line":27,"date":"2018-11-10","ut":null,"seeing":"P","g":2,"s":5,"w":25,"ng":1,"sg":1,"ns":null,"ss":null,"observer":"ABCD","remark":"no time"},)"
          "\n" +
          file +
          R"("line":28,"date":"2018-11-07","ut":null,"seeing":"B","g":0,"s":0,"w":0,"ng":null,"sg":null,"ns":null,"ss":null,"observer":"ABCD","remark":""},)"
          "\n" +
          file +
          R"("line":29,"date":"2018-11-06","ut":null,"seeing":null,"g":1,"s":2,"w":12,"ng":0,"sg":1,"ns":2,"ss":0,"observer":"ABCD","remark":""})"
          "\n]\n");
}

}  // namespace
}  // namespace spotentry
