// What every stage of a run works through: the screen model, the keys, the clock and the pause
// that holds a status message in view.
#pragma once

#include "console/clock.h"
#include "console/key_source.h"
#include "console/screen.h"

namespace spotentry {

// Holds a message on the status line long enough to be noticed. The terminal shows the screen
// first; tests only count.
class Pause {
 public:
  virtual ~Pause() = default;
  virtual void pause() = 0;
};

struct Console {
  Screen& screen;
  KeySource& keys;
  Clock& clock;
  Pause& pause;
};

}  // namespace spotentry
