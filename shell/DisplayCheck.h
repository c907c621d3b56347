#pragma once

#include <QString>
#include <QStringList>

namespace maputil {

// What names the window system Qt starts on, and the display it shows a window on.
struct DisplayEnvironment {
    QString platform;        // QT_QPA_PLATFORM
    QString x11Display;      // DISPLAY
    QString waylandDisplay;  // WAYLAND_DISPLAY

    friend bool operator==(const DisplayEnvironment&, const DisplayEnvironment&) = default;
};

DisplayEnvironment CurrentDisplayEnvironment();

// Whether every window system Qt would try (by -platform, QT_QPA_PLATFORM, or its default) is
// one that shows windows on a display (X11, Wayland) and neither the environment nor -display
// names one. Qt would abort there; the offscreen, VNC or framebuffer platforms need none.
bool DisplayIsMissing(const QStringList& arguments, const DisplayEnvironment& environment);

}  // namespace maputil
