/*
 * Runs a table of command lines and environments through the display check and compares each
 * verdict. An option that names a platform or a display outranks the environment, and a platform
 * that needs no display is never reported as missing one.
 */
#include "shell/DisplayCheck.h"

#include <gtest/gtest.h>

namespace maputil {
namespace {

TEST(DisplayCheck, OnlyAWindowSystemWithoutItsDisplayIsMissingOne) {
    struct Case {
        QStringList arguments;
        DisplayEnvironment environment;
        bool missing;
    };
    const QString program = QStringLiteral("map-utility");
    // Semicolons separate alternative platforms and a colon starts a platform's options. In
    // "wayland-egl;xcb:nograb" both alternatives need a display, so one is missing.
    const Case cases[] = {
        {{program}, {}, true},  // Qt's default platform is X11's or Wayland's
        {{program}, {"xcb", "", ""}, true},
        {{program}, {"wayland-egl;xcb:nograb", "", ""}, true},
        {{program}, {"", ":0", ""}, false},
        {{program}, {"wayland", "", "wayland-0"}, false},
        {{program}, {"offscreen", "", ""}, false},
        {{program}, {"wayland;offscreen", "", ""}, false},  // the fallback needs none
        {{program, "-platform", "offscreen"}, {}, false},
        {{program, "--platform", "vnc"}, {"xcb", "", ""}, false},
        {{program, "-platform", "xcb"}, {"offscreen", "", ""}, true},  // the command line wins
        {{program, "-display", ":1"}, {}, false},
        {{program, "-platform"}, {"offscreen", "", ""}, false},  // no name: the environment's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayIsMissing(c.arguments, c.environment), c.missing)
            << c.arguments.join(' ').toStdString() << " / " << c.environment.platform.toStdString();
    }
}

}  // namespace
}  // namespace maputil
