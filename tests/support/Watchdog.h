#pragma once

#include <unistd.h>

namespace maputil::testing {

// Ends the test process (SIGALRM) when the scope outlives its seconds: a hang on hostile
// input fails at once instead of passing slowly or never ending.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

}  // namespace maputil::testing
