// A console for headless tests: the screen model, a key script, a fixed clock and a pause that
// only counts.
#pragma once

#include <string_view>

#include "console/clock.h"
#include "console/console.h"
#include "console/key_script.h"
#include "console/screen.h"

namespace spotentry::testing {

class CountingPause : public Pause {
 public:
  void pause() override { ++count; }
  int count = 0;
};

struct TestConsole {
  explicit TestConsole(std::string_view script,
                       ClockReading reading = ClockReading{1996, 1, 31, 21, 5, 9, 0})
      : keys(script), clock(reading) {}

  Screen screen;
  ScriptedKeys keys;
  FixedClock clock;
  CountingPause pause;
  Console console{screen, keys, clock, pause};
};

}  // namespace spotentry::testing
