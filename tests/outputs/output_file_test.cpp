/*
 * Checks refused_output() on real files and links in a temporary folder, then OutputFile on a
 * regular file and on a full device. A refusal comes back as a text, or nullopt when every output
 * may be written, while an empty name throws. Writing keeps a device's error back until commit(),
 * which throws it as a FileError.
 */
#include "outputs/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/options.h"
#include "support/report_lines.h"
#include "support/temp_dir.h"

namespace spotentry::analysis {
namespace {

class RefusedOutput : public testing::InTempDir {};

// Every output is set against every input, the working folder's profile, the outputs before
// it, and what it holds; a device is written into and passes.
TEST_F(RefusedOutput, AnOutputThatWouldReplaceAnInputTheProfileOrAnotherOutputIsNamed) {
  // This first line is what gets r.RAW refused even with no inputs given; copy.RAW, which does not
  // exist, passes despite its ending.
  write_file("r.RAW", "********* TELVOR 06-01-2000   10:00:00\r\n");
  write_file("ref.csv", "2000;05;01;2000.331;  30;  2.0;  20;1\n");
  write_file("SPROFILE.DAT", "ABCD\r\n");
  // Two names for one file, so comparing the names as text would miss the clash.
  std::filesystem::create_symlink("ref.csv", "link.csv");
  std::filesystem::create_directory("away");
  write_file("away/SPROFILE.DAT", "EFGH\r\n");
  // Refused only when an input's folder is away: away/a.RAW is never created, yet its path is
  // enough to bring that profile in.
  std::filesystem::create_hard_link("away/SPROFILE.DAT", "profile-copy");
  const struct {
    std::vector<std::string> outputs, inputs;
    std::optional<std::string> refusal;
  } cases[] = {
      {{"ref.csv"},
       {"r.RAW", "ref.csv"},
       "cannot write ref.csv: it is the input ref.csv, which it would replace"},
      {{"link.csv"},
       {"ref.csv"},
       "cannot write link.csv: it is the input ref.csv, which it would replace"},
      {{"new.svg"}, {"link.csv", "r.RAW"}, std::nullopt},
      {{"SPROFILE.DAT"},
       {"r.RAW"},
       "cannot write SPROFILE.DAT: it is the observer profile SPROFILE.DAT, which it would "
       "replace"},
      {{"profile-copy"},
       {"r.RAW", "away/a.RAW"},
       "cannot write profile-copy: it is the observer profile away/SPROFILE.DAT, which it would "
       "replace"},
      {{"profile-copy"}, {"r.RAW"}, std::nullopt},
      {{"a.json", "b.svg", "./a.json"}, {}, "cannot write ./a.json: it is also the output a.json"},
      {{"x.svg", "sub/../x.svg"}, {}, "cannot write sub/../x.svg: it is also the output x.svg"},
      {{"ref.csv", "link.csv"}, {}, "cannot write link.csv: it is also the output ref.csv"},
      {{"copy.RAW"}, {}, std::nullopt},
      {{"r.RAW"}, {}, "cannot write r.RAW: it is a report file, which it would replace"},
      {{"/dev/null", "/dev/null"}, {"/dev/null"}, std::nullopt},
  };
  for (const auto& c : cases) {
    // In each refused case the last output is the one the message names.
    SCOPED_TRACE(c.outputs.back());
    EXPECT_EQ(refused_output(c.outputs, c.inputs), c.refusal);
  }
}

TEST_F(RefusedOutput, AnEmptyNameIsAUsageError) {
  // The good name ahead of the empty one must not hide it.
  EXPECT_THROW(refused_output({"a.svg", ""}, {"r.RAW"}), UsageError);
}

class OutputFileTest : public testing::InTempDir {};

// Pieces small and large, gathered or handed over as they are, reach the file in order; a device
// that fails is said so at commit(), never in the middle of the writes.
TEST_F(OutputFileTest, WhatIsWrittenReachesTheFileOrFailsAtCommit) {
  const std::string small(1000, 's');
  const std::string large(200 * 1000, 'L');
  {
    OutputFile file(std::string("out.txt"));
    // A large piece follows a small one that may still be gathered; were it written first, the
    // order would break.
    for (const std::string* piece : {&small, &large, &small, &small, &large}) file.write(*piece);
    file.commit();
  }
  EXPECT_EQ(read_file("out.txt"), small + large + small + small + large);

  // Either size may be the first to meet the error, and the write after it must stay silent too.
  for (const std::string* first : {&small, &large}) {
    OutputFile full(std::string("/dev/full"));
    EXPECT_NO_THROW(full.write(*first));
    EXPECT_NO_THROW(full.write(large));
    try {
      full.commit();
      ADD_FAILURE() << "a write to /dev/full went through";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot write /dev/full: No space left on device");
    }
  }
}

}  // namespace
}  // namespace spotentry::analysis
