/*
 * Times programs by what the display shows of them, and prints one JSON line for each start or key
 * press. Both measurements start a fresh process for each program in each round, wait until its
 * window has settled, and end it before the next one starts. A failed wait ends the whole probe
 * through Fail, so the code after it can count on a window with at least one frame.
 */
#include "bench/ProbeMeasurements.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/ProbeClock.h"
#include "bench/ProbeProcesses.h"
#include "bench/ServerView.h"

namespace screen_probe {
namespace {

constexpr double SettleMs = 100;  // no frame for this long: the start-up is over
constexpr double QuietMs = 50;    // no frame for this long: a key press's frame is over
// Both limits count from the start of what is timed: the launch of the program, and the sending of
// the key.
constexpr double StartLimitMs = 20000;
// The failure message in Keys spells this limit out as 3 s, so the two change together.
constexpr double PressLimitMs = 3000;

// Waits until the window of the program has settled; false when none came in time.
bool Settle(ServerView& screen, Program& program) {
    return screen.Pump(program.started + StartLimitMs,
                       [&](double now, bool) {
                           // Until there is a window with a frame, only the program's exit ends
                           // the wait. That also makes the condition true, which is why the window
                           // and frame are tested again after Pump.
                           if (screen.TopLevel() == 0 || screen.LastFrame() < 0) {
                               return !program.Running();
                           }
                           // The latest of the three restarts the quiet time: with a map at 380
                           // ms, a frame at 400 and an icon at 450, the window is settled from 550
                           // on. An icon that never came is negative and so never wins.
                           const double last =
                               std::max({screen.LastFrame(), screen.LastIcon(), screen.Mapped()});
                           return now - last >= SettleMs;
                       }) &&
           screen.TopLevel() != 0 && screen.LastFrame() >= 0;
}

// Odd rounds run the list backwards: A B C, then C B A. Over an even number of rounds each program
// has the same average place, so a drift of the machine favours none.
std::vector<std::string> InOrder(const std::vector<std::string>& programs, int round) {
    std::vector<std::string> order = programs;
    if (round % 2 == 1) {
        std::reverse(order.begin(), order.end());
    }
    return order;
}

void SettleOrFail(ServerView& screen, Program& program, const std::string& path) {
    if (!Settle(screen, program)) {
        Fail(path + ": no window settled within the time allowed");
    }
}

}  // namespace

void Startup(ServerView& screen, const std::string& display, int rounds,
             const std::vector<std::string>& programs) {
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& path : InOrder(programs, round)) {
            screen.Reset(SettleMs);
            Program program(path, display);
            SettleOrFail(screen, program, path);
            // The moment of the last event itself, so the 100 ms of quiet that Settle waited for
            // are not part of settled_ms.
            const double settled =
                std::max({screen.LastFrame(), screen.LastIcon(), screen.Mapped()});
            const int frames = screen.Frames();
            const long rss = program.End();
            std::printf(
                "{\"program\": \"%s\", \"round\": %d, \"settled_ms\": %.3f, "
                "\"mapped_ms\": %.3f, \"first_frame_ms\": %.3f, \"last_frame_ms\": %.3f, "
                "\"icon_ms\": %.3f, \"frames\": %d, \"max_rss_kib\": %ld}\n",
                path.c_str(), round, settled - program.started, screen.Mapped() - program.started,
                screen.FirstFrame() - program.started, screen.LastFrame() - program.started,
                screen.LastIcon() < 0 ? -1.0 : screen.LastIcon() - program.started, frames, rss);
            // Flushed line by line, so that finished results survive if the probe is killed later.
            std::fflush(stdout);
        }
    }
}

void Keys(ServerView& screen, const std::string& display, int rounds, int presses,
          const std::vector<std::string>& programs) {
    const char* save = std::getenv("SCREEN_PROBE_SAVE_PRESS");
    const std::string saveTo = save != nullptr ? save : "";
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& path : InOrder(programs, round)) {
            screen.Reset(SettleMs);
            Program program(path, display);
            SettleOrFail(screen, program, path);
            // The map lies at the window's top-left, inside a small margin.
            screen.Click(40, 40);
            // Lets the frames the click may cause pass before the first press is timed.
            screen.WaitQuiet(200, NowMs() + 5000);
            ServerView::Pixels pixels = screen.PixelsOfWindow();
            for (int press = 0; press < presses; ++press) {
                const KeySym key = press % 2 == 0 ? XK_Up : XK_Down;
                // The pixels before the press, read while nothing is drawn: a frame still on
                // its way would be taken for the answer to the press.
                std::vector<char> shown;
                for (int attempt = 0; attempt < 20; ++attempt) {
                    screen.WaitQuiet(QuietMs, NowMs() + 2000);
                    shown = pixels.Read();
                    // Asked after the read, so that a frame arriving during it leads to another
                    // read. After 20 attempts the last read is taken as it is.
                    if (!screen.FramesPending()) {
                        break;
                    }
                }
                // Stays as the picture before the press, while `shown` moves on with each frame
                // that differs.
                const std::vector<char> before = shown;
                // Read before the event goes: a probe descheduled right after sending it could
                // otherwise read the clock after the answer.
                const double sent = NowMs();
                screen.Key(key, true);
                double first = -1, last = -1, changed = -1;
                screen.Pump(sent + PressLimitMs, [&](double now, bool frame) {
                    if (frame) {
                        std::vector<char> now_shown = pixels.Read();
                        // A frame that leaves the pixels as they were counts neither as an answer
                        // nor as a reason to wait longer. With changes at 8 and 30 ms after the
                        // press, first is 8, last is 30, and the wait ends at 80 or soon after.
                        if (now_shown != shown) {
                            shown = std::move(now_shown);
                            changed = now;
                            if (first < 0 && shown != before) {
                                first = now;
                            }
                            last = now;
                        }
                    }
                    // Without the test of `first`, the initial -1 in `changed` would look like a
                    // long quiet and end the wait at once.
                    return first >= 0 && now - changed >= QuietMs;
                });
                // Released only after the measurement, so that a frame drawn for the release
                // enters neither the times nor `shown`.
                screen.Key(key, false);
                screen.WaitQuiet(QuietMs, NowMs() + 2000);
                if (first < 0) {
                    Fail(path + ": a key press changed no pixel of the window within 3 s");
                }
                if (round == 0 && press == presses - 1 && path == programs.front() &&
                    !saveTo.empty()) {
                    pixels.Save(before, saveTo + "/press-before.ppm");
                    pixels.Save(shown, saveTo + "/press-after.ppm");
                }
                // Compares only the first and final pictures: a pixel that changed and changed
                // back in between lies outside the box unless others stretch it.
                const Box box = pixels.Changed(before, shown);
                std::printf(
                    "{\"program\": \"%s\", \"round\": %d, \"press\": %d, "
                    "\"first_ms\": %.3f, \"last_ms\": %.3f, "
                    "\"changed\": [%d, %d, %d, %d]}\n",
                    path.c_str(), round, press, first - sent, last - sent, box.left, box.top,
                    box.right, box.bottom);
                std::fflush(stdout);
            }
            program.End();
        }
    }
}

}  // namespace screen_probe
