#include "common/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/files.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

class LineReading : public testing::InTempDir {
 protected:
  // Each line of the bytes as its text, with "+" after a line that was cut. Each line is found
  // where it says it stands, right after the one before it.
  std::vector<std::string> lines_of(const std::string& bytes, const LineLimits& limits,
                                    bool* cut_short = nullptr) {
    write_file("in.txt", bytes);
    const int fd = ::open("in.txt", O_RDONLY);
    std::vector<std::string> lines;
    {
      LineReader reader(fd, limits);
      Line line;
      std::uint64_t last_end = 0;
      while (reader.next(line)) {
        EXPECT_EQ(line.number, static_cast<long>(lines.size()) + 1);
        EXPECT_EQ(bytes.substr(line.offset, line.text.size()), line.text) << line.number;
        if (line.number == 1) {
          EXPECT_EQ(line.offset, bytes.starts_with("\xef\xbb\xbf") ? 3u : 0u);
        } else {
          EXPECT_EQ(line.offset, last_end) << line.number;
        }
        EXPECT_GT(line.end, line.offset);
        last_end = line.end;
        lines.push_back(std::string(line.text) + (line.too_long ? "+" : ""));
      }
      EXPECT_FALSE(reader.next(line)) << "the end stays the end";
      if (cut_short) *cut_short = reader.cut_short();
    }
    ::close(fd);
    return lines;
  }
};

constexpr LineLimits REPORT_LIKE{65536, SIZE_MAX, EndMark::ENDS_PADDED_END};
constexpr LineLimits PROFILE_LIKE{4096, 64 * 1024, EndMark::ENDS_TEXT};

struct LineCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> padded_end;  // as a report is read
  std::vector<std::string> ends_text;   // as the profile is read
};

TEST_F(LineReading, SplitsLinesAndReadsTheEndMarkAsItsUserAsks) {
  const LineCase cases[] = {
      {"CR LF, lone LF and an empty line",
       "one\r\ntwo\n\r\nfour",
       {"one", "two", "", "four"},
       {"one", "two", "", "four"}},
      {"lines that end in CR alone",
       "one\rtwo\r\rfour\r",
       {"one", "two", "", "four"},
       {"one", "two", "", "four"}},
      {"CR CR LF is a lone CR then CR LF", "a\r\r\nb\r\n", {"a", "", "b"}, {"a", "", "b"}},
      {"an empty file", "", {}, {}},
      {"a byte-order mark before the first line only",
       "\xef\xbb\xbf"
       "a\r\n\xef\xbb\xbf"
       "b",
       {"a",
        "\xef\xbb\xbf"
        "b"},
       {"a",
        "\xef\xbb\xbf"
        "b"}},
      {"a mark and padding at the end",
       std::string("a\r\nb\x1a\x1a\0\x1a", 8),
       {"a", "b"},
       {"a", "b"}},
      {"a mark on a line of its own", "a\r\n\x1a", {"a"}, {"a"}},
      {"text after a mark",
       std::string("a\x1a\0b\r\nc\r\n\x1a", 9),
       {std::string("a\x1a\0b", 4), "c"},
       {"a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lines_of(c.bytes, REPORT_LIKE), c.padded_end) << c.what;
    EXPECT_EQ(lines_of(c.bytes, PROFILE_LIKE), c.ends_text) << c.what;
  }
}

TEST_F(LineReading, CutsLongLinesAndPassesOverTheirRest) {
  const std::string bytes = std::string(100'000, 'x') + "\r\nnext\r" + std::string(5000, 'y') +
                            "\x1a" + std::string(70'000, '\x1a');
  EXPECT_EQ(lines_of(bytes, {4096, SIZE_MAX, EndMark::ENDS_TEXT}),
            (std::vector<std::string>{std::string(4096, 'x') + "+", "next",
                                      std::string(4096, 'y') + "+"}));
  // Padding longer than a line after a short line's text is no part of it.
  EXPECT_EQ(
      lines_of(bytes, REPORT_LIKE),
      (std::vector<std::string>{std::string(65536, 'x') + "+", "next", std::string(5000, 'y')}));
}

TEST_F(LineReading, StopsAtItsByteLimitAndSaysMoreFollowed) {
  bool cut_short = false;
  const LineLimits small{100, 10, EndMark::ENDS_TEXT};
  EXPECT_EQ(lines_of("abcd\r\nefghij\r\n", small, &cut_short),
            (std::vector<std::string>{"abcd", "efgh"}));
  EXPECT_TRUE(cut_short);
  EXPECT_EQ(lines_of("abcd\r\nefgh", small, &cut_short),
            (std::vector<std::string>{"abcd", "efgh"}));
  EXPECT_FALSE(cut_short);
  // The limit is no end of the file: a mark and NULs up to it may be followed by more text, so
  // the line they are in is a line, as long as what was read of it.
  const LineLimits padded{4, 8, EndMark::ENDS_PADDED_END};
  const std::string nuls(10, '\0');
  EXPECT_EQ(lines_of("ab\r\n\x1a" + nuls + "\r\nc", padded, &cut_short),
            (std::vector<std::string>{"ab", std::string("\x1a\0\0\0", 4)}));
  EXPECT_TRUE(cut_short);
  EXPECT_EQ(lines_of("abcd\x1a" + nuls + "\r\nc", padded, &cut_short),
            (std::vector<std::string>{"abcd+"}))
      << "a banner before the mark is too long to be one";
  EXPECT_TRUE(cut_short);
}

// Lines of every length up to a few hundred bytes, with every line end, over many reads: each
// line end falls on every place of a read's block, a CR LF split between two reads among them.
// An end-of-file mark with text after it, in some lines, is a byte of its line.
TEST_F(LineReading, LinesAcrossManyReadsComeOutWhole) {
  const char* const ENDS[] = {"\r\n", "\n", "\r"};
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; bytes.size() < 3'000'000; ++i) {
    std::string text(static_cast<std::size_t>(i * 7 % 301), static_cast<char>('a' + i % 26));
    if (i % 5 == 0) text += '\0';
    if (i % 7 == 3) text.insert(text.size() / 2, "\x1a");
    bytes += text + ENDS[i % 3];
    expected.push_back(text);
  }
  EXPECT_EQ(lines_of(bytes, REPORT_LIKE), expected);
}

TEST_F(LineReading, AtEndLooksAheadWithoutLosingTheLine) {
  write_file("in.txt", "a\r\nb\r\n\x1a");
  const int fd = ::open("in.txt", O_RDONLY);
  LineReader reader(fd, PROFILE_LIKE);
  Line line;
  EXPECT_FALSE(reader.at_end());
  EXPECT_FALSE(reader.at_end());
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line.text, "a");
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line.text, "b");
  EXPECT_TRUE(reader.at_end());
  EXPECT_FALSE(reader.next(line));
  ::close(fd);
}

TEST_F(LineReading, AReadThatFailsThrowsWithTheReason) {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  LineReader reader(fd, REPORT_LIKE);
  Line line;
  try {
    reader.next(line);
    ADD_FAILURE() << "a folder read as lines";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "Is a directory");
  }
  ::close(fd);
}

}  // namespace
}  // namespace spotentry
