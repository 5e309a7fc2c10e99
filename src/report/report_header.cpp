// Placeholder so that the program links while this stage is being written.
#include "report/report_header.h"

namespace spotentry {

void write_report_header(Console&, ProgramState&) {}

}  // namespace spotentry
