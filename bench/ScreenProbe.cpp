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
// changed (first) and stopped changing for 50 ms (last).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr double SettleMs = 100;  // no frame for this long: the start-up is over
constexpr double QuietMs = 50;    // no frame for this long: a key press's frame is over
constexpr double StartLimitMs = 20000;
constexpr double PressLimitMs = 3000;
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;

// The processes the probe started and has not yet waited for: ended with it however it ends.
// Each also gets SIGKILL when the probe dies, so that none outlives a probe killed by a timeout.
pid_t serverPid = -1;
pid_t programPid = -1;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "screen_probe: %s\n", message.c_str());
    for (pid_t pid : {programPid, serverPid}) {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::exit(1);
}

// With SCREEN_PROBE_TRACE set, every frame, with its rectangles of damage, goes to stderr,
// timed from the start of the last program.
double traceOrigin = 0;
bool Traced() {
    static const bool traced = std::getenv("SCREEN_PROBE_TRACE") != nullptr;
    return traced;
}

// In a child, before exec: it dies with the probe.
void DieWithProbe(pid_t probe) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != probe) {
        _exit(126);
    }
}

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Box {
    int left, top, right, bottom;  // inclusive
};

// An Xvfb of the probe's own, ended with the probe.
struct Server {
    pid_t pid = -1;
    std::string display;

    // Starts Xvfb on display `number`; false when it did not come up (the number taken, say).
    bool Start(int number) {
        int fds[2];
        if (pipe(fds) != 0) {
            Fail("no pipe");
        }
        char name[32];
        std::snprintf(name, sizeof name, ":%d", number);
        display = name;
        const pid_t probe = getpid();
        pid = serverPid = fork();
        if (pid == 0) {
            DieWithProbe(probe);
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen =
                std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
            execlp("Xvfb", "Xvfb", name, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it takes connections.
        pollfd ready{fds[0], POLLIN, 0};
        char written[32] = {};
        const bool up =
            poll(&ready, 1, 10000) == 1 && read(fds[0], written, sizeof written - 1) > 0;
        close(fds[0]);
        if (!up) {
            Stop();
        }
        return up;
    }

    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = serverPid = -1;
        }
    }

    ~Server() { Stop(); }
};

// The probe's view of the server: the root window's damage, the new top-level window, and
// the pixels under it.
class ServerView {
  public:
    explicit ServerView(Display* dpy) : dpy_(dpy) {
        root_ = DefaultRootWindow(dpy_);
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XDamageQueryExtension(dpy_, &damageEvent_, &error) ||
            !XTestQueryExtension(dpy_, &error, &error, &major, &minor) ||
            !XShmQueryExtension(dpy_)) {
            Fail("the X server lacks DAMAGE, XTEST or MIT-SHM");
        }
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        XDamageCreate(dpy_, root_, XDamageReportRawRectangles);
        icon_ = XInternAtom(dpy_, "_NET_WM_ICON", False);
        // A held key must not repeat while a press is timed; the pointer waits in a corner,
        // away from any window, so that its software cursor draws nothing into one.
        XAutoRepeatOff(dpy_);
        XWarpPointer(dpy_, None, root_, 0, 0, 0, 0, ScreenWidth - 1, ScreenHeight - 1);
        XSync(dpy_, False);
    }

    // Forgets the window of the last program, once the server has been quiet for `ms`.
    void Reset(double ms) {
        window_ = 0;
        lastFrame_ = lastIcon_ = firstFrame_ = mapped_ = -1;
        frames_ = 0;
        WaitQuiet(ms, NowMs() + 5000);
        window_ = 0;
    }

    // Handles what the server sent until `deadline`, or until `quit` says so after each batch.
    // Returns false at the deadline.
    template <typename Quit>
    bool Pump(double deadline, Quit quit) {
        for (;;) {
            bool frame = false;
            while (XPending(dpy_) > 0) {
                XEvent event;
                XNextEvent(dpy_, &event);
                frame = Handle(event) || frame;
            }
            const double now = NowMs();
            if (frame && Traced()) {
                std::fprintf(stderr, "frame at %.3f ms:", now - traceOrigin);
                for (const XRectangle& area : traced_) {
                    std::fprintf(stderr, " %dx%d+%d+%d", area.width, area.height, area.x, area.y);
                }
                std::fprintf(stderr, "\n");
            }
            traced_.clear();
            if (frame && mapped_ >= 0) {
                lastFrame_ = now;
                firstFrame_ = firstFrame_ < 0 ? now : firstFrame_;
                ++frames_;
            }
            if (quit(now, frame)) {
                return true;
            }
            if (now >= deadline) {
                return false;
            }
            pollfd x{ConnectionNumber(dpy_), POLLIN, 0};
            poll(&x, 1, std::max(1, static_cast<int>(std::min(deadline - now, 5.0))));
        }
    }

    void WaitQuiet(double ms, double deadline) {
        double last = NowMs();
        Pump(deadline, [&](double now, bool frame) {
            last = frame ? now : last;
            return now - last >= ms;
        });
    }

    // Whether the server has drawn anything since the events last handled.
    bool FramesPending() {
        XSync(dpy_, False);
        bool frame = false;
        while (XPending(dpy_) > 0) {
            XEvent event;
            XNextEvent(dpy_, &event);
            frame = Handle(event) || frame;
        }
        return frame;
    }

    Window TopLevel() const { return window_; }
    double LastFrame() const { return lastFrame_; }
    double FirstFrame() const { return firstFrame_; }
    double LastIcon() const { return lastIcon_; }
    double Mapped() const { return mapped_; }
    int Frames() const { return frames_; }

    // The window's rectangle on the screen.
    void Geometry(int& x, int& y, int& width, int& height) {
        XWindowAttributes attributes;
        Window child;
        if (!XGetWindowAttributes(dpy_, window_, &attributes) ||
            !XTranslateCoordinates(dpy_, window_, root_, 0, 0, &x, &y, &child)) {
            Fail("the window went away");
        }
        width = std::min(attributes.width, ScreenWidth - x);
        height = std::min(attributes.height, ScreenHeight - y);
    }

    // The server's pixels of a rectangle of the screen.
    class Pixels {
      public:
        Pixels(Display* dpy, Window root, int x, int y, int width, int height)
            : dpy_(dpy), root_(root), x_(x), y_(y) {
            image_ = XShmCreateImage(dpy, DefaultVisual(dpy, DefaultScreen(dpy)),
                                     DefaultDepth(dpy, DefaultScreen(dpy)), ZPixmap, nullptr, &shm_,
                                     width, height);
            shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * height, IPC_CREAT | 0600);
            shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
            shm_.readOnly = False;
            XShmAttach(dpy, &shm_);
            XSync(dpy, False);
            shmctl(shm_.shmid, IPC_RMID, nullptr);
            size_ = static_cast<std::size_t>(image_->bytes_per_line) * height;
        }
        ~Pixels() {
            XShmDetach(dpy_, &shm_);
            XDestroyImage(image_);
            shmdt(shm_.shmaddr);
        }
        std::vector<char> Read() {
            XShmGetImage(dpy_, root_, image_, x_, y_, AllPlanes);
            return {image_->data, image_->data + size_};
        }

        // The smallest rectangle, in the window, that holds every pixel that differs.
        Box Changed(const std::vector<char>& before, const std::vector<char>& after) const {
            Box box{image_->width, image_->height, -1, -1};
            const int pixel = image_->bits_per_pixel / 8;
            for (int y = 0; y < image_->height; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * image_->bytes_per_line;
                for (int x = 0; x < image_->width; ++x) {
                    const std::size_t at = row + static_cast<std::size_t>(x) * pixel;
                    if (std::memcmp(&before[at], &after[at], pixel) != 0) {
                        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                               std::max(box.bottom, y)};
                    }
                }
            }
            return box;
        }

      private:
        Display* dpy_;
        Window root_;
        int x_, y_;
        XImage* image_ = nullptr;
        XShmSegmentInfo shm_{};
        std::size_t size_ = 0;
    };

    Pixels PixelsOfWindow() {
        int x = 0, y = 0, width = 0, height = 0;
        Geometry(x, y, width, height);
        return Pixels(dpy_, root_, x, y, width, height);
    }

    void Click(int x, int y) {
        int wx = 0, wy = 0, width = 0, height = 0;
        Geometry(wx, wy, width, height);
        XTestFakeMotionEvent(dpy_, -1, wx + x, wy + y, CurrentTime);
        XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
        XFlush(dpy_);
    }

    void Key(KeySym key, bool press) {
        XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, key), press ? True : False, CurrentTime);
        XFlush(dpy_);
    }

  private:
    // Whether the event is a frame: pixels of the screen changed.
    bool Handle(const XEvent& event) {
        if (event.type == damageEvent_ + XDamageNotify) {
            const XRectangle& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
            traced_.push_back(area);
            return true;
        }
        if (event.type == MapNotify && window_ == 0) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(dpy_, event.xmap.window, &attributes) &&
                attributes.width > 1 && attributes.height > 1) {
                window_ = event.xmap.window;
                mapped_ = NowMs();
                if (Traced()) {
                    std::fprintf(stderr, "mapped at %.3f ms: %dx%d+%d+%d\n", mapped_ - traceOrigin,
                                 attributes.width, attributes.height, attributes.x, attributes.y);
                }
                XSelectInput(dpy_, window_, PropertyChangeMask);
                Atom type;
                int format;
                unsigned long items, left;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(dpy_, window_, icon_, 0, 1, False, AnyPropertyType, &type,
                                       &format, &items, &left, &data) == Success &&
                    type != None) {
                    lastIcon_ = mapped_;
                }
                if (data != nullptr) {
                    XFree(data);
                }
            }
        } else if (event.type == PropertyNotify && event.xproperty.window == window_ &&
                   event.xproperty.atom == icon_) {
            lastIcon_ = NowMs();
            if (Traced()) {
                std::fprintf(stderr, "icon at %.3f ms\n", lastIcon_ - traceOrigin);
            }
        }
        return false;
    }

    Display* dpy_ = nullptr;
    Window root_ = 0;
    Window window_ = 0;
    std::vector<XRectangle> traced_;
    int damageEvent_ = 0;
    Atom icon_ = 0;
    double lastFrame_ = -1, firstFrame_ = -1, lastIcon_ = -1, mapped_ = -1;
    int frames_ = 0;

  public:
    Display* Dpy() const { return dpy_; }
    Window Root() const { return root_; }
};

struct Program {
    pid_t pid = -1;
    double started = 0;

    Program(const std::string& path, const std::string& display) {
        std::string folder = path.substr(0, path.rfind('/') + 1);
        started = traceOrigin = NowMs();
        const pid_t probe = getpid();
        pid = programPid = fork();
        if (pid == 0) {
            DieWithProbe(probe);
            if (!folder.empty() && chdir(folder.c_str()) != 0) {
                _exit(126);
            }
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("QT_QPA_PLATFORM");
            unsetenv("WAYLAND_DISPLAY");
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Ends the program; its peak resident memory in KiB.
    long End() {
        kill(pid, SIGTERM);
        rusage usage{};
        int status = 0;
        const double deadline = NowMs() + 5000;
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (NowMs() > deadline) {
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                break;
            }
            usleep(1000);
        }
        pid = programPid = -1;
        return usage.ru_maxrss;
    }

    bool Running() {
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, WNOHANG) != 0) {
            pid = programPid = -1;
        }
        return pid > 0;
    }

    ~Program() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            programPid = -1;
        }
    }
};

// Waits until the window of the program has settled; false when none came in time.
bool Settle(ServerView& screen, Program& program) {
    return screen.Pump(program.started + StartLimitMs,
                       [&](double now, bool) {
                           if (screen.TopLevel() == 0 || screen.LastFrame() < 0) {
                               return !program.Running();
                           }
                           const double last =
                               std::max({screen.LastFrame(), screen.LastIcon(), screen.Mapped()});
                           return now - last >= SettleMs;
                       }) &&
           screen.TopLevel() != 0 && screen.LastFrame() >= 0;
}

std::vector<std::string> InOrder(const std::vector<std::string>& programs, int round) {
    std::vector<std::string> order = programs;
    if (round % 2 == 1) {
        std::reverse(order.begin(), order.end());
    }
    return order;
}

void Startup(ServerView& screen, const std::string& display, int rounds,
             const std::vector<std::string>& programs) {
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& path : InOrder(programs, round)) {
            screen.Reset(SettleMs);
            Program program(path, display);
            if (!Settle(screen, program)) {
                Fail(path + ": no window settled within the time allowed");
            }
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
            std::fflush(stdout);
        }
    }
}

void Keys(ServerView& screen, const std::string& display, int rounds, int presses,
          const std::vector<std::string>& programs) {
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& path : InOrder(programs, round)) {
            screen.Reset(SettleMs);
            Program program(path, display);
            if (!Settle(screen, program)) {
                Fail(path + ": no window settled within the time allowed");
            }
            // The map lies at the window's top-left, inside a small margin.
            screen.Click(40, 40);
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
                    if (!screen.FramesPending()) {
                        break;
                    }
                }
                const std::vector<char> before = shown;
                // Read before the event goes: a probe descheduled right after sending it could
                // otherwise read the clock after the answer.
                const double sent = NowMs();
                screen.Key(key, true);
                double first = -1, last = -1, changed = -1;
                screen.Pump(sent + PressLimitMs, [&](double now, bool frame) {
                    if (frame) {
                        std::vector<char> now_shown = pixels.Read();
                        if (now_shown != shown) {
                            shown = std::move(now_shown);
                            changed = now;
                            if (first < 0 && shown != before) {
                                first = now;
                            }
                            last = now;
                        }
                    }
                    return first >= 0 && now - changed >= QuietMs;
                });
                screen.Key(key, false);
                screen.WaitQuiet(QuietMs, NowMs() + 2000);
                if (first < 0) {
                    Fail(path + ": a key press changed no pixel of the window within 3 s");
                }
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

}  // namespace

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
