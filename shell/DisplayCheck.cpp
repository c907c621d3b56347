#include "shell/DisplayCheck.h"

#include <algorithm>

namespace maputil {
namespace {

// Qt takes its own options with one dash or two.
bool IsOption(const QString& argument, QLatin1String name) {
    return argument == QLatin1Char('-') + name || argument == QLatin1String("--") + name;
}

// The value of Qt's option, given as the next argument; empty when it is not there.
QString OptionValue(const QStringList& arguments, QLatin1String name) {
    QString value;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (IsOption(arguments[i], name)) {
            value = arguments[i + 1];
        }
    }
    return value;
}

// X11's and Wayland's plugins, with their options ("xcb:nograb") and variants ("wayland-egl").
bool NeedsADisplay(const QString& platform) {
    const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY")};
}

bool DisplayIsMissing(const QStringList& arguments, const DisplayEnvironment& environment) {
    if (!environment.x11Display.isEmpty() || !environment.waylandDisplay.isEmpty() ||
        !OptionValue(arguments, QLatin1String("display")).isEmpty()) {
        return false;
    }
    QString platforms = OptionValue(arguments, QLatin1String("platform"));
    if (platforms.isEmpty()) {
        platforms = environment.platform;
    }
    // Without a name Qt starts on X11 or Wayland, whichever its build and the session choose.
    if (platforms.isEmpty()) {
        return true;
    }
    const QStringList tried = platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::all_of(tried.begin(), tried.end(), NeedsADisplay);
}

}  // namespace maputil
