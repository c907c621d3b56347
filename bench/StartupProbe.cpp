// The tool's real start-up, from main to the first frame on which the map and every control
// of the window are painted.
#include <QApplication>

#include "FirstFullPaint.h"
#include "shell/MapWidget.h"
#include "shell/Startup.h"

namespace {

// Looked for on each paint until found, then kept: the probe's own work per paint stays as
// small as the bare program's.
QWidget* ToolWindowShown() {
    static QWidget* shown = nullptr;
    if (shown == nullptr) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->findChild<maputil::MapWidget*>() != nullptr) {
                shown = window;
            }
        }
    }
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList commandLine;
    for (int i = 0; i < argc; ++i) {
        commandLine << QString::fromLocal8Bit(argv[i]);
    }
    maputil::bench::FirstFullPaintApplication app(argc, argv);
    app.QuitAtFirstFullPaint(ToolWindowShown, [] {
        // Asked at every paint, so found once and kept, as the window is.
        static const maputil::MapWidget* map = nullptr;
        if (map == nullptr) {
            const QWidget* window = ToolWindowShown();
            map = window != nullptr ? window->findChild<maputil::MapWidget*>() : nullptr;
        }
        return map != nullptr && !map->Frame().isNull();
    });
    return maputil::RunMapUtility(app, commandLine);
}
