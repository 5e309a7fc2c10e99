#include "profile/profile_file.h"

#include <string_view>

#include "common/line_reader.h"
#include "common/text.h"
#include "profile/field_keywords.h"

namespace spotentry {

namespace {

// The profile's lines, each a line of its own text; a read error or a file that ends where a
// line must stand fails with the file's name.
class ProfileLines {
 public:
  explicit ProfileLines(const TextFile& file)
      : name_(file.name()), lines_(file.descriptor(), PROFILE_LINE_LIMITS) {}

  std::string read_line() {
    Line line;
    if (!guarded([&] { return lines_.next(line); })) {
      throw file_error(name_, "read", "the file ends too early");
    }
    return std::string(line.text);
  }
  bool at_end() {
    return guarded([&] { return lines_.at_end(); });
  }
  bool was_cut_short() const { return lines_.cut_short(); }

 private:
  template <typename Read>
  bool guarded(Read read) {
    try {
      return read();
    } catch (const FileError& e) {
      throw file_error(name_, "read", e.what());
    }
  }

  const std::string& name_;
  LineReader lines_;
};

void read_identity(ObserverProfile& profile, ProfileLines& file) {
  profile.observer_id = file.read_line();
  profile.observer_name = file.read_line();
  profile.address1 = file.read_line();
  profile.address2 = file.read_line();
  profile.address3 = file.read_line();
  profile.email = file.read_line();
}

// The information lines up to the end marker, which counts in any letter case but not with a
// blank around it. Lines beyond the tenth are read and dropped, so the keywords after the
// marker still load.
void read_info_lines(ObserverProfile& profile, ProfileLines& file) {
  profile.NINFO = 0;
  for (;;) {
    std::string line = file.read_line();
    if (upper_case(line) == PROFILE_END_MARKER) return;
    if (profile.NINFO < MAX_INFO_LINES) {
      profile.info_lines[static_cast<std::size_t>(profile.NINFO)] = std::move(line);
      ++profile.NINFO;
    }
  }
}

constexpr std::string_view ESC_ANSWER_LINE = "\x1b";

// One keyword a line, to the end of the file. Keywords beyond the eleventh slot are dropped.
void read_field_order(Console& console, FieldOrder& order, ProfileLines& file) {
  order.NFIELDS = 0;
  while (!file.at_end()) {
    const std::string line = file.read_line();
    // A line of the Esc character alone, as an Esc answer to the questionnaire once wrote it.
    if (line.empty() || line == ESC_ANSWER_LINE) continue;
    const auto code = field_for_keyword(upper_case(line));
    if (!code) {
      console.screen.write_line("Invalid field in user profile!");
      console.screen.bell();
      continue;
    }
    if (order.NFIELDS < MAX_FIELD_SLOTS) {
      ++order.NFIELDS;
      order.slot(order.NFIELDS) = *code;
    }
  }
}

}  // namespace

void read_profile(Console& console, ObserverSettings& observer, TextFile& file) {
  // The file is closed however the read ends, so the questionnaire can write it anew.
  struct CloseOnExit {
    TextFile& file;
    ~CloseOnExit() { file.close(); }
  } close_on_exit{file};

  ObserverProfile& profile = observer.profile;
  ProfileLines lines(file);
  read_identity(profile, lines);
  read_info_lines(profile, lines);
  // The order is kept only once the whole file has been read: a read that fails part-way (a
  // disk error) must leave the start-up order, which the questionnaire's standard order uses.
  FieldOrder order = profile.field_order;
  read_field_order(console, order, lines);
  profile.field_order = order;
  if (lines.was_cut_short()) {
    console.screen.write_line("User profile too long: only its first 64 KB are read!");
    console.screen.bell();
  }

  std::string id = trim(profile.observer_id);
  if (id.size() > OBSERVER_ID_LENGTH) id.resize(OBSERVER_ID_LENGTH);
  profile.observer_id = std::move(id);
  file.close();
  observer.numeric_substitution.assign(1, 'Y');  // not from a literal: GCC 12 warns falsely
}

}  // namespace spotentry
