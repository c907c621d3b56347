#pragma once

#include <string>
#include <vector>

#include "bench/ServerView.h"

namespace screen_probe {

// One line of JSON a start of each program, for every round.
void Startup(ServerView& screen, const std::string& display, int rounds,
             const std::vector<std::string>& programs);
// One line of JSON a key press, PRESSES presses a start of each program, for every round.
void Keys(ServerView& screen, const std::string& display, int rounds, int presses,
          const std::vector<std::string>& programs);

}  // namespace screen_probe
