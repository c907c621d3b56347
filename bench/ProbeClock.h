#pragma once

#include <cstdlib>
#include <ctime>

namespace screen_probe {

// Milliseconds on the monotonic clock: every time the probe tells is a difference of two.
inline double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// With SCREEN_PROBE_TRACE set, every frame, with its rectangles of damage, goes to stderr,
// timed from the start of the last program.
inline double traceOrigin = 0;
inline bool Traced() {
    static const bool traced = std::getenv("SCREEN_PROBE_TRACE") != nullptr;
    return traced;
}

}  // namespace screen_probe
