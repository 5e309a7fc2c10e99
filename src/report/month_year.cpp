// Placeholder so that the program links while this stage is being written.
#include "report/month_year.h"

namespace spotentry {

void ask_month_year(Console&, ProgramState& state) {
  state.month_year_text = "JANUARY 2000";
  state.year_month_code = "0001";
}

}  // namespace spotentry
