#pragma once

// Shared by the start-up probes: ends the program on the first frame on which a window and
// every control of it that is shown have been painted, and reports when.
#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>

namespace maputil::bench {

// Installed on the application. Once every shown widget of the window (the window too) has
// had a paint event and `ready` holds, the frame is done: the backing store is flushed right
// after the paint events of one update, so the quit is queued behind it. The program then
// prints CLOCK_MONOTONIC in nanoseconds, for run-benchmarks to subtract the moment it started
// the program, and ends at once: neither the time nor the instructions of the teardown belong
// to the start-up.
class QuitAtFirstFullPaint : public QObject {
  public:
    explicit QuitAtFirstFullPaint(
        std::function<QWidget*()> window, std::function<bool()> ready = [] { return true; })
        : window_(std::move(window)), ready_(std::move(ready)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || quitting_ || !watched->isWidgetType()) {
            return false;
        }
        QWidget* window = window_();
        auto* widget = static_cast<QWidget*>(watched);
        if (window == nullptr || widget->window() != window) {
            return false;
        }
        painted_.insert(widget);
        if (!AllPainted(window) || !ready_()) {
            return false;
        }
        quitting_ = true;
        QTimer::singleShot(0, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-full-paint-ns %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            _exit(0);
        });
        return false;
    }

  private:
    bool AllPainted(QWidget* window) const {
        if (!painted_.contains(window)) {
            return false;
        }
        const auto children = window->findChildren<QWidget*>();
        for (QWidget* child : children) {
            if (child->isVisible() && child->window() == window && !painted_.contains(child)) {
                return false;
            }
        }
        return true;
    }

    std::function<QWidget*()> window_;
    std::function<bool()> ready_;
    QSet<QObject*> painted_;
    bool quitting_ = false;
};

}  // namespace maputil::bench
