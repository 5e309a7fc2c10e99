// An edit's result as one text, for tables of cases: the text read back, or "<Esc>" or "<Up>"
// for an edit left with that key (in key-script notation, which no read-back text can be).
#pragma once

#include <string>

#include "console/field_editor.h"

namespace spotentry::testing {

inline std::string answer_of(const EditResult& result) {
  switch (result.end) {
    case EditEnd::ACCEPTED:
      return result.text;
    case EditEnd::ESC:
      return "<Esc>";
    case EditEnd::UP:
      return "<Up>";
  }
  return result.text;
}

}  // namespace spotentry::testing
