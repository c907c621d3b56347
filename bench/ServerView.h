/*
 * Watches an X server over one connection and notes when its screen changes, when a new window is
 * mapped and when that window's icon is set. Pump and FramesPending take events off the queue and
 * pass them to Handle, which sorts them; Pump alone then stamps and counts frames. A caller resets
 * the view before each program and pumps until TopLevel() is set, since the geometry, click and
 * pixel calls need that window. Pixels copies a fixed rectangle of the screen through shared
 * memory, so that two readings can be compared or saved.
 */
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ProbeClock.h"
#include "bench/ProbeProcesses.h"

namespace screen_probe {

struct Box {
    int left, top, right, bottom;  // inclusive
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
        // damageEvent_ receives the extension's first event number, which the server assigns;
        // Handle adds XDamageNotify to it to recognise damage.
        if (!XDamageQueryExtension(dpy_, &damageEvent_, &error) ||
            !XTestQueryExtension(dpy_, &error, &error, &major, &minor) ||
            !XShmQueryExtension(dpy_)) {
            Fail("the X server lacks DAMAGE, XTEST or MIT-SHM");
        }
        // This mask brings a MapNotify for direct children of the root, from which Handle learns
        // of a new top-level window.
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        // Damage on the root includes what its child windows draw. At the raw level each drawing
        // is reported, so nothing has to subtract damage to keep events coming.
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
        // -1 means not seen yet. While mapped_ is below zero Pump counts no frames, which keeps
        // the last program's closing redraws out of the new figures.
        lastFrame_ = lastIcon_ = firstFrame_ = mapped_ = -1;
        frames_ = 0;
        WaitQuiet(ms, NowMs() + 5000);
        window_ = 0;
    }

    // Handles what the server sent until `deadline`, or until `quit` says so after each batch.
    // Returns false at the deadline.
    template <typename Quit>
    bool Pump(double deadline, Quit quit) {
        // One pass drains the queue and counts as one frame at most: three damage rectangles in a
        // batch raise frames_ by one and share the time taken after the drain.
        for (;;) {
            bool frame = false;
            while (XPending(dpy_) > 0) {
                XEvent event;
                XNextEvent(dpy_, &event);
                // Handle stands left of the || so that it still runs for each event once a frame
                // has been found.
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
            // Damage in the same batch as the window's MapNotify counts too, since Handle has set
            // mapped_ by now.
            if (frame && mapped_ >= 0) {
                lastFrame_ = now;
                firstFrame_ = firstFrame_ < 0 ? now : firstFrame_;
                ++frames_;
            }
            // Asked before the deadline is checked, so a condition met on the last pass still
            // returns true. It is asked after empty batches as well, which lets it measure
            // silence.
            if (quit(now, frame)) {
                return true;
            }
            if (now >= deadline) {
                return false;
            }
            pollfd x{ConnectionNumber(dpy_), POLLIN, 0};
            // Sleeps at most 5 ms, so quit is asked regularly without events, and at least 1 ms,
            // so a remainder cut to zero does not spin. With 12.3 ms left it waits 5, with 3.7 it
            // waits 3, with 0.4 it waits 1.
            poll(&x, 1, std::max(1, static_cast<int>(std::min(deadline - now, 5.0))));
        }
    }

    // Quiet is measured from the call or the latest frame: with ms = 50 and frames 10 and 30 ms
    // in, it ends about 80 ms in. Reaching the deadline ends it too, and the caller is not told
    // which.
    void WaitQuiet(double ms, double deadline) {
        double last = NowMs();
        Pump(deadline, [&](double now, bool frame) {
            last = frame ? now : last;
            return now - last >= ms;
        });
    }

    // Whether the server has drawn anything since the events last handled.
    bool FramesPending() {
        // The round trip brings in events for all the server did before it. Frames found here
        // leave lastFrame_ and frames_ alone, but a mapped window or a new icon is still recorded.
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
        // The attributes give a position relative to the parent, which may not be the root, so the
        // screen position comes from translating the window's origin.
        if (!XGetWindowAttributes(dpy_, window_, &attributes) ||
            !XTranslateCoordinates(dpy_, window_, root_, 0, 0, &x, &y, &child)) {
            Fail("the window went away");
        }
        // Cut at the right and bottom edges, because reading the root beyond its bounds is an X
        // error.
        width = std::min(attributes.width, ScreenWidth - x);
        height = std::min(attributes.height, ScreenHeight - y);
    }

    // The server's pixels of a rectangle of the screen.
    class Pixels {
      public:
        Pixels(Display* dpy, Window root, int x, int y, int width, int height)
            : dpy_(dpy), root_(root), x_(x), y_(y) {
            // The image is created without data first, because its bytes_per_line, padding
            // included, decides the size of the segment.
            image_ = XShmCreateImage(dpy, DefaultVisual(dpy, DefaultScreen(dpy)),
                                     DefaultDepth(dpy, DefaultScreen(dpy)), ZPixmap, nullptr, &shm_,
                                     width, height);
            shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * height, IPC_CREAT | 0600);
            shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
            shm_.readOnly = False;
            XShmAttach(dpy, &shm_);
            // The server must have attached before the segment is marked for removal. Once marked,
            // it disappears when both sides have detached, even if the probe is killed.
            XSync(dpy, False);
            shmctl(shm_.shmid, IPC_RMID, nullptr);
            size_ = static_cast<std::size_t>(image_->bytes_per_line) * height;
        }
        ~Pixels() {
            XShmDetach(dpy_, &shm_);
            // For a shared-memory image this frees only the structure; the pixels are released by
            // the shmdt that follows.
            XDestroyImage(image_);
            shmdt(shm_.shmaddr);
        }
        std::vector<char> Read() {
            // Each call overwrites the segment, so the pixels are returned as a copy. The
            // rectangle stays as constructed and does not follow a window that moves.
            XShmGetImage(dpy_, root_, image_, x_, y_, AllPlanes);
            return {image_->data, image_->data + size_};
        }

        // Writes pixels as read by Read() to a binary PPM, so that another program can show them.
        void Save(const std::vector<char>& pixels, const std::string& path) const {
            if (image_->bits_per_pixel != 32) {
                Fail("the X server's pixels are not 32 bits: they cannot be saved");
            }
            FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr) {
                Fail("cannot write " + path);
            }
            std::fprintf(file, "P6\n%d %d\n255\n", image_->width, image_->height);
            std::vector<unsigned char> row(static_cast<std::size_t>(image_->width) * 3);
            for (int y = 0; y < image_->height; ++y) {
                for (int x = 0; x < image_->width; ++x) {
                    const unsigned long pixel = Pixel(pixels, x, y);
                    // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x336699 gives the
                    // bytes 0x33, 0x66, 0x99.
                    row[3 * x] = static_cast<unsigned char>((pixel & image_->red_mask) >> 16);
                    row[3 * x + 1] = static_cast<unsigned char>((pixel & image_->green_mask) >> 8);
                    row[3 * x + 2] = static_cast<unsigned char>(pixel & image_->blue_mask);
                }
                std::fwrite(row.data(), 1, row.size(), file);
            }
            if (std::fclose(file) != 0) {
                Fail("cannot write " + path);
            }
        }

        // The smallest rectangle, in the window, that holds every pixel that differs.
        Box Changed(const std::vector<char>& before, const std::vector<char>& after) const {
            // Starts inside out, so the first difference sets all four sides: (5, 7) gives {5, 7,
            // 5, 7}, and (9, 3) then widens it to {5, 3, 9, 7}. With no difference, right and
            // bottom stay -1. Both vectors must come from Read() on this object.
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
        unsigned long Pixel(const std::vector<char>& pixels, int x, int y) const {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel,
                        &pixels[static_cast<std::size_t>(y) * image_->bytes_per_line +
                                static_cast<std::size_t>(x) * 4],
                        4);
            return pixel;
        }

        Display* dpy_;
        Window root_;
        int x_, y_;
        XImage* image_ = nullptr;
        XShmSegmentInfo shm_{};
        std::size_t size_ = 0;
    };

    // Needs a mapped window, and fixes its rectangle as of this call.
    Pixels PixelsOfWindow() {
        int x = 0, y = 0, width = 0, height = 0;
        Geometry(x, y, width, height);
        return Pixels(dpy_, root_, x, y, width, height);
    }

    // Takes window coordinates and leaves the pointer where it clicked. The flush sends the events
    // without waiting for a reply.
    void Click(int x, int y) {
        int wx = 0, wy = 0, width = 0, height = 0;
        Geometry(wx, wy, width, height);
        XTestFakeMotionEvent(dpy_, -1, wx + x, wy + y, CurrentTime);
        XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
        XFlush(dpy_);
    }

    // Sends one half of a keystroke; the caller must send the release itself.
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
        // The first window of a useful size is kept until Reset, so later menus or dialogs do not
        // replace it. A 1x1 window is passed over and the next one tried.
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
                // Property changes are selected before the icon is looked up, so one set in
                // between is not missed. An icon already there sent no event here, so it gets the
                // mapping time.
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
    // Rectangles of the current batch, kept for the trace line; Pump clears them on each pass.
    std::vector<XRectangle> traced_;
    int damageEvent_ = 0;
    Atom icon_ = 0;
    double lastFrame_ = -1, firstFrame_ = -1, lastIcon_ = -1, mapped_ = -1;
    int frames_ = 0;

  public:
    Display* Dpy() const { return dpy_; }
    Window Root() const { return root_; }
};

}  // namespace screen_probe
