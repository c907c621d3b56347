#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace maputil::testing {

// Ends the test process when the scope outlives its seconds: a hang on hostile input fails at
// once instead of passing slowly or never ending. A thread of its own, so that it works
// whatever the hung call is waiting in, on every platform.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds)
        : thread_([this, seconds] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return over_; })) {
                  std::fprintf(stderr, "watchdog: no answer within %u s\n", seconds);
                  std::fflush(nullptr);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            over_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread thread_;  // last: it starts once the rest exists
};

}  // namespace maputil::testing
