// Times what a user sees on an X server, from outside the programs timed: it starts an Xvfb of
// its own, starts each program on it, and reads the server's pixels.
//
//   screen_probe startup ROUNDS PROGRAM...
//   screen_probe keys ROUNDS PRESSES PROGRAM...
//
// Each round runs every program once, in turn, the order reversed every other round. A
// program runs in the folder that holds it. One line of JSON a start (startup) or a key press
// (keys) goes to stdout; anything wrong ends the probe with a message on stderr.
//
// startup: from just before the fork until the window has settled: the last frame of the
// start (a change of the server's pixels, seen through XDamage on the root window) or the
// icon (the window's _NET_WM_ICON property) after which nothing follows for 100 ms. The
// program is then ended; its peak memory is the maximum resident set of wait4's rusage.
// keys: once the window has settled, a click on the top-left of the window (the map, in the
// tool) gives it the focus; then PRESSES key presses, Up and Down by turns, each timed from
// just before the XTest event is sent to the moment the server's pixels of the window have
// changed (first) and stopped changing for 50 ms (last). With SCREEN_PROBE_SAVE_PRESS=FOLDER,
// the window's pixels before and after the last press of the first round of the first program
// are written there as press-before.ppm and press-after.ppm: the first press may also change
// what a later one does not, such as the buttons it enables.
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ProbeClock.h"
#include "bench/ProbeMeasurements.h"
#include "bench/ProbeProcesses.h"
#include "bench/ServerView.h"

using namespace screen_probe;

int main(int argc, char** argv) {
    const auto usage = [] {
        Fail("usage: screen_probe startup ROUNDS PROGRAM... | keys ROUNDS PRESSES PROGRAM...");
    };
    if (argc < 4) {
        usage();
    }
    const std::string mode = argv[1];
    const int rounds = std::atoi(argv[2]);
    const int presses = mode == "keys" ? std::atoi(argv[3]) : 0;
    const int first = mode == "keys" ? 4 : 3;
    if ((mode != "startup" && mode != "keys") || rounds <= 0 || argc <= first ||
        (mode == "keys" && presses <= 0)) {
        usage();
    }
    const std::vector<std::string> programs(argv + first, argv + argc);
    signal(SIGPIPE, SIG_IGN);
    Server server;
    // A display of its own, far above those people use; another if that one is taken, or if
    // the server it started takes no connection (a machine under load may refuse the first).
    Display* dpy = nullptr;
    for (int attempt = 0; attempt < 5 && dpy == nullptr; ++attempt) {
        if (!server.Start(1000 + (getpid() + attempt * 997) % 8000)) {
            continue;
        }
        const double deadline = NowMs() + 5000;
        while ((dpy = XOpenDisplay(server.display.c_str())) == nullptr && NowMs() < deadline) {
            usleep(20000);
        }
        if (dpy == nullptr) {
            server.Stop();
        }
    }
    if (dpy == nullptr) {
        Fail(
            "no Xvfb of the probe's own took connections (is it installed? tools/install-deps "
            "bench)");
    }
    ServerView screen(dpy);
    if (mode == "startup") {
        Startup(screen, server.display, rounds, programs);
    } else {
        Keys(screen, server.display, rounds, presses, programs);
    }
    return 0;
}
