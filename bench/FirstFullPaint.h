#pragma once

// Shared by the start-up probes: ends the program on the first frame on which a window and
// every control of it that is shown have been painted, and reports when.
#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>

namespace maputil::bench {

// The application of a start-up probe. Once every shown widget of the window (the window too)
// has had a paint event and `ready` holds, the frame is done, and it is on the screen when the
// event in whose handling it was painted returns: the backing store is flushed right after the
// paint events of one update. The program then prints CLOCK_MONOTONIC in nanoseconds, for
// run-benchmarks to subtract the moment it started the program, and ends at once: neither what
// the program put off until after its first frame, nor the teardown, belongs to the start-up.
class FirstFullPaintApplication : public QApplication {
  public:
    FirstFullPaintApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    void QuitAtFirstFullPaint(
        std::function<QWidget*()> window, std::function<bool()> ready = [] { return true; }) {
        window_ = std::move(window);
        ready_ = std::move(ready);
        installEventFilter(this);
    }

    bool notify(QObject* receiver, QEvent* event) override {
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        // Whether the frame is complete is asked once the event that painted returns, not on
        // each paint: the walk over every control of the window is then the probe's one cost
        // for a frame, whatever the number of controls. `ready` is as it was at the last paint,
        // so that what the event did after painting cannot make up for the frame.
        if (paintedSinceAsked_ && depth_ == 0) {
            paintedSinceAsked_ = false;
            painted_ = readyWhenPainted_ && AllPainted(window_());
        }
        if (painted_ && depth_ == 0) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-full-paint-ns %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            _exit(0);
        }
        return handled;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted_ || !watched->isWidgetType()) {
            return false;
        }
        QWidget* window = window_();
        auto* widget = static_cast<QWidget*>(watched);
        if (window == nullptr || widget->window() != window) {
            return false;
        }
        paintedWidgets_.insert(widget);
        readyWhenPainted_ = ready_();
        paintedSinceAsked_ = true;
        return false;
    }

  private:
    bool AllPainted(QWidget* window) const {
        if (!paintedWidgets_.contains(window)) {
            return false;
        }
        const auto children = window->findChildren<QWidget*>();
        for (QWidget* child : children) {
            if (child->isVisible() && child->window() == window &&
                !paintedWidgets_.contains(child)) {
                return false;
            }
        }
        return true;
    }

    std::function<QWidget*()> window_;
    std::function<bool()> ready_;
    QSet<QObject*> paintedWidgets_;
    bool paintedSinceAsked_ = false;
    bool readyWhenPainted_ = false;
    bool painted_ = false;
    int depth_ = 0;
};

}  // namespace maputil::bench
