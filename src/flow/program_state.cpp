/*
 * Numbers the profile's slots from 1 through MAX_FIELD_SLOTS, whatever NFIELDS says.
 */
#include "flow/program_state.h"

namespace spotentry {

void set_start_up_values(ProgramState& state) {
  FieldOrder& order = state.profile.field_order;
  order.NFIELDS = 10;
  for (int i = 1; i <= MAX_FIELD_SLOTS; ++i) order.slot(i) = static_cast<FieldCode>(i);
}

}  // namespace spotentry
