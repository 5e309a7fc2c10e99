// A coverage-guided fuzzer for the report reader. Whatever the bytes, reading ends without a
// crash, and no line is lost: every line of the input is a day line, an unreadable line (each
// with its own text), or one of the lines of the header block it follows. The problem finder
// and the export fields run over every item too, and the export text must be valid UTF-8. Each
// line is also read as a day line both ways (at its columns' offsets, and piece by piece), which
// must agree. Read again in pieces cut where header blocks begin (the piece size taken from the
// first byte), the file gives the same items.
//
// Built with -DSPOTENTRY_FUZZ=ON (clang); `make fuzz` runs it for a bounded time.
//
// A violated invariant aborts with a message naming it; libFuzzer then writes the input that
// caused it as crash-* in the current folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/utf8.h"
#include "format/day_line.h"
#include "outputs/export_record.h"
#include "outputs/json_text.h"
#include "reading/report_pieces.h"
#include "reading/report_problems.h"
#include "reading/report_reader.h"
#include "reading/report_trace.h"

namespace spotentry::analysis {
namespace {

void require(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "report reader invariant broken: %s\n", invariant);
  std::abort();
}

// The lines of the input worked out on their own: the text ends at the first end mark that
// only marks and NUL bytes follow; lines end in CR LF, a lone LF or a lone CR; a UTF-8
// byte-order mark at the start is no part of the first line.
std::vector<std::string> lines_of(std::string_view bytes) {
  std::size_t end = bytes.size();
  while (end > 0 && (bytes[end - 1] == 26 || bytes[end - 1] == 0)) --end;
  while (end < bytes.size() && bytes[end] != 26) ++end;
  std::string_view text = bytes.substr(0, end);
  if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t line_end = std::min(text.find('\n'), text.find('\r'));
    std::string line(text.substr(0, line_end));
    if (line.size() > REPORT_LINE_LIMITS.max_line) line.resize(REPORT_LINE_LIMITS.max_line);
    lines.push_back(std::move(line));
    if (line_end == std::string_view::npos) break;
    const bool cr_lf = text.substr(line_end).starts_with("\r\n");
    text.remove_prefix(line_end + (cr_lf ? 2 : 1));
  }
  return lines;
}

// A day line is read the same whether its usual columns are read at their offsets or the line is
// walked piece by piece: the same verdict, and the same values or the same reason.
void read_alike(const std::string& text) {
  DayLineValues quick, walked;
  std::string quick_reason, walked_reason;
  const bool read = read_day_line(text, quick, quick_reason);
  require(read == read_day_line_piece_by_piece(text, walked, walked_reason),
          "both readings of a day line take it or leave it alike");
  if (!read) {
    require(quick_reason == walked_reason, "both readings give the same reason");
    return;
  }
  require(quick.day == walked.day && quick.seeing == walked.seeing && quick.ut == walked.ut &&
              quick.g == walked.g && quick.s == walked.s && quick.w == walked.w &&
              quick.ng == walked.ng && quick.sg == walked.sg && quick.ns == walked.ns &&
              quick.ss == walked.ss && quick.observer == walked.observer &&
              quick.observer_cut == walked.observer_cut && quick.remark == walked.remark,
          "both readings of a day line give the same values");
}

}  // namespace
}  // namespace spotentry::analysis

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spotentry::analysis;
  using spotentry::valid_utf8;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = lines_of(bytes);
  for (const std::string& line : lines) read_alike(line);

  std::FILE* file = std::tmpfile();
  require(file != nullptr, "a temporary file can be made");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);

  ReportReader reader(file);
  ProblemFinder finder;
  std::vector<Problem> problems;
  long expected_line = 1;     // the line the next item must start on, when known
  bool after_header = false;  // a header may have taken lines: the next item may start later
  long header_line = 0;
  std::vector<std::string> whole;
  while (const auto item = reader.next()) {
    whole.push_back(spotentry::testing::trace_item(*item));
    long line = 0;
    if (const auto* header = std::get_if<ReportHeader>(&*item)) {
      line = header->line;
      require(header->month_line == 0 || header->month_line > line,
              "the month line is in the block");
      require(!header->month || (*header->month >= 1 && *header->month <= 12), "months 1 to 12");
    } else if (const auto* day = std::get_if<DayLine>(&*item)) {
      line = day->line;
      require(line <= static_cast<long>(lines.size()) && day->text == lines[line - 1],
              "a day line keeps its line's text");
      require(day->header ? day->header->line == header_line : header_line == 0,
              "a day line belongs to the last header");
      // A line cut in its observer piece keeps the identifier only when it is all there.
      require(day->seeing.size() == 5 &&
                  (day->observer.size() == 4 || (day->observer_cut && day->observer.empty())),
              "fixed pieces keep their width");
      require(!day->ut || day->ut->size() == 4, "a time has four digits");
      std::string json;
      ExportRecord record;
      for (const ExportValue& value : record.fill("f", *day)) {
        if (value.text) {
          require(valid_utf8(*value.text) == *value.text, "export text is valid UTF-8");
          append_json_string(json, *value.text);
        }
      }
      require(valid_utf8(json) == json, "JSON text is valid UTF-8");
    } else {
      const auto& unreadable = std::get<UnreadableLine>(*item);
      line = unreadable.line;
      require(line <= static_cast<long>(lines.size()) && unreadable.text == lines[line - 1],
              "an unreadable line keeps its line's text");
      require(!unreadable.reason.empty(), "an unreadable line says why");
    }
    require(after_header ? line >= expected_line : line == expected_line,
            "no line is passed over outside a header block");
    require(line <= static_cast<long>(lines.size()), "items stand on lines of the input");
    after_header = std::holds_alternative<ReportHeader>(*item);
    if (after_header) header_line = line;
    expected_line = line + 1;
    problems.clear();
    finder.look_at(*item, problems);
    for (const Problem& problem : problems) {
      require(valid_utf8(problem.message) == problem.message, "messages are valid UTF-8");
    }
  }
  require(after_header || expected_line == static_cast<long>(lines.size()) + 1,
          "the last line is read");

  if (!bytes.empty()) {
    const int fd = ::fileno(file);
    const std::vector<ReportPiece> pieces = cut_report(fd, {1, 0, 4 + data[0] % 61u});
    std::vector<std::string> in_pieces;
    for (const ReportPiece& piece : pieces) {
      ReportReader piece_reader(fd, piece.start, piece.bytes);
      while (const auto item = piece_reader.next()) {
        in_pieces.push_back(spotentry::testing::trace_item(*item));
      }
    }
    require(pieces.empty() || in_pieces == whole, "read in pieces, the file gives the same items");
  }
  std::fclose(file);
  return 0;
}
