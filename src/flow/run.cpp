#include "flow/run.h"

#include <optional>
#include <string>

#include "common/files.h"
#include "common/text.h"
#include "console/field_editor.h"
#include "console/prompts.h"
#include "entry/day_entry.h"
#include "entry/entry_screen.h"
#include "format/rules.h"
#include "profile/profile_file.h"
#include "profile/questionnaire.h"
#include "report/month_year.h"
#include "report/report_header.h"

namespace spotentry {

namespace {

constexpr int NAME_COLUMN = 15;  // just right of "Output file = "

// The profile is read from its file; when it cannot be opened or read, the questionnaire asks
// for all of it. A failure of the questionnaire itself is not caught: asking again would only
// meet it again, so it ends the run.
// False when the observer left the questionnaire with Esc.
bool load_profile(Console& console, ProgramState& state) {
  bool loaded = false;
  try {
    TextFile file = TextFile::open_for_reading(PROFILE_FILE_NAME);
    read_profile(console, state, file);
    loaded = true;
  } catch (const FileError&) {
    // The file closes with `file`; the observer sees the questionnaire's first screen.
  }
  return loaded || run_profile_questionnaire(console, state);
}

// The identifier names the report only when it is letters and digits: a copied or old profile
// whose I.D. is "/x", "../X" or "A B" must not put the report outside the folder or give it an
// odd name, and a blank one would give a report whose days name no observer. Then no name is
// proposed, the observer is told why and types one.
std::string proposed_report_name(Console& console, const ProgramState& state) {
  const std::string id = trim(state.profile.observer_id);
  if (!names_an_observer(id)) {
    console.screen.new_line();
    console.screen.write_line(std::string(NO_PROPOSED_NAME));
    console.screen.bell();
    return "";
  }
  return id + state.year_month_code + ".RAW";
}

bool file_exists(const std::string& name) {
  try {
    TextFile file = TextFile::open_for_reading(name);
    file.close();
    return true;
  } catch (const FileError&) {
    return false;
  }
}

// Shows the name prompt with the name as last edited and lets the observer edit it. Esc gives
// the empty name, which ends the run; Up leaves the name as it was.
EditEnd ask_report_name(Console& console, ProgramState& state) {
  Screen& screen = console.screen;
  const std::string prompt = "Output file = " + state.report_file_name;
  screen.new_line();
  screen.write_line(prompt);
  // A long name wraps onto further rows; the name starts on the first of them.
  const int rows = (static_cast<int>(prompt.size()) + Screen::COLUMNS - 1) / Screen::COLUMNS;
  screen.locate(screen.cursor_row() - rows, NAME_COLUMN);
  const EditResult answer = edit_field(console, 0);
  if (answer.end != EditEnd::UP) state.report_file_name = answer.text;
  return answer.end;
}

enum class ReportChoice {
  CHOSEN,
  NONE,           // an empty name, or Esc: the run ends
  BACK_TO_MONTH,  // Up
};

AppendAnswer append_answer_of(const EditResult& answer) {
  if (answer.text.empty() || answer.text == "Y") return AppendAnswer::YES;
  if (answer.text == "N") return AppendAnswer::NO;
  return AppendAnswer::OTHER;
}

// Asks for the report's name until the observer names a new file, agrees to extend an existing
// one, gives an empty name or Esc, or goes back with Up. The report is opened, held by this run
// alone, as soon as it is named, so that "Append?" is never asked of a report another run has
// open: that one is refused and another name asked for, as days of two runs must not meet in
// one report. At "Append?" Esc ends the run with nothing written, as at the month, and Up goes
// back to the name; the report is let go as it was.
ReportChoice open_report_file(Console& console, ProgramState& state) {
  for (;;) {
    if (ask_report_name(console, state) == EditEnd::UP) return ReportChoice::BACK_TO_MONTH;
    if (state.report_file_name.empty()) return ReportChoice::NONE;
    const bool exists = file_exists(state.report_file_name);
    try {
      state.report_file = AppendFile::open(state.report_file_name);
    } catch (const FileInUse&) {
      console.screen.new_line();
      console.screen.write_line(state.report_file_name + std::string(OPEN_IN_ANOTHER_RUN));
      console.screen.bell();
      continue;
    }
    state.append_answer = AppendAnswer::NEW_FILE;
    if (!exists) return ReportChoice::CHOSEN;
    console.screen.write("File " + state.report_file_name + " already exists.  Append? Y");
    const EditResult answer = ask_yes_no(console);
    if (answer.end == EditEnd::ACCEPTED) {
      state.append_answer = append_answer_of(answer);
      if (state.append_answer != AppendAnswer::NO) return ReportChoice::CHOSEN;
    }
    state.report_file.close();
    if (answer.end == EditEnd::ESC) {
      state.report_file_name.clear();
      return ReportChoice::NONE;
    }
  }
}

}  // namespace

std::string end_of_run_line(const ProgramState& state) {
  if (state.no_profile) return "no profile written";
  // A run that ends with a report name has opened that report, and one left at its first day
  // may still have made it with its header: say which.
  const DaysWritten& written = state.days_written;
  if (written.days == 0) {
    return state.report_file_name.empty() ? "nothing written"
                                          : "no days written to " + state.report_file_name;
  }
  std::string replacing;
  if (written.replacing > 0) {
    replacing = written.days == 1
                    ? " (replacing a day)"
                    : " (" + std::to_string(written.replacing) + " of them replacing a day)";
  }
  return std::to_string(written.days) + (written.days == 1 ? " day" : " days") + " written" +
         replacing + " to " + state.report_file_name;
}

int run_program(Console& console, ProgramState& state) {
  set_start_up_values(state);
  if (!load_profile(console, state)) {
    state.no_profile = true;
    return 0;
  }
  ReportChoice choice = ReportChoice::BACK_TO_MONTH;
  while (choice == ReportChoice::BACK_TO_MONTH) {
    // Esc at the month: nothing is written.
    const std::optional<MonthYear> month = ask_month_year(console);
    if (!month) return 0;
    state.month_year_text = month->month_year_text;
    state.year_month_code = month->year_month_code;
    state.month = month->month;

    state.report_file_name = proposed_report_name(console, state);
    // From here on the identifier is four characters wide everywhere but in the proposed name.
    if (state.profile.observer_id.size() < OBSERVER_ID_LENGTH) {
      state.profile.observer_id.resize(OBSERVER_ID_LENGTH, ' ');
    }
    choice = open_report_file(console, state);
  }

  if (choice == ReportChoice::CHOSEN) {
    // A new file always gets a header, and so does one that holds no text yet; an existing one
    // confirmed with Y or an empty answer none; one confirmed with any other answer a further
    // header before the new days.
    if (state.report_file.holds_no_text() || state.append_answer != AppendAnswer::YES) {
      write_report_header(console, state.report_file, state.profile, state.month_year_text);
    }
    draw_entry_screen(console, state.profile, state.month_year_text);
    run_day_entry(console, state, state.month, state.report_file, state.days_written);
  }
  state.report_file.close();
  return 0;
}

}  // namespace spotentry
