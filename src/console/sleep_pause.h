// The status-line pause of a run without a terminal: a plain sleep.
#pragma once

#include <chrono>
#include <thread>

#include "console/console.h"

namespace spotentry {

class SleepPause : public Pause {
 public:
  explicit SleepPause(int milliseconds) : milliseconds_(milliseconds) {}
  void pause() override {
    if (milliseconds_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds_));
  }

 private:
  int milliseconds_;
};

}  // namespace spotentry
