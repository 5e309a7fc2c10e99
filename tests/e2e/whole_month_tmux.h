// The steps of whole_month.h typed into the real program in a terminal: each answer is sent
// once the program waits for it, since every edit throws away keys typed ahead.
#pragma once

#include <gtest/gtest.h>

#include "support/tmux_session.h"
#include "support/whole_month.h"

namespace spotentry::testing {

// Waits until the step's text is shown and the cursor stands where the step is typed.
inline ::testing::AssertionResult ready_for(TmuxSession& session, const MonthStep& step) {
  if (!step.wait_text.empty() && !session.wait_for_text(step.wait_text)) {
    return ::testing::AssertionFailure() << "never showed \"" << step.wait_text << "\"\n"
                                         << session.capture();
  }
  if (step.row == 0 || session.wait_for_cursor(step.row, step.column)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the cursor never reached row " << step.row << ", column "
                                       << step.column << " to type \"" << step.text << "\"\n"
                                       << session.capture();
}

inline void type(TmuxSession& session, const MonthStep& step) {
  session.send_answer(step.text, step.end == "Esc" ? "Escape" : step.end);
}

}  // namespace spotentry::testing
