// The tool's real start-up, from main to the first frame on which the map and every control
// of the window are painted.
#include <QApplication>

#include "FirstFullPaint.h"
#include "shell/MapWidget.h"
#include "shell/Startup.h"

namespace {

QWidget* ToolWindowShown() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->findChild<maputil::MapWidget*>() != nullptr) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList commandLine;
    for (int i = 0; i < argc; ++i) {
        commandLine << QString::fromLocal8Bit(argv[i]);
    }
    QApplication app(argc, argv);
    maputil::bench::QuitAtFirstFullPaint quit(ToolWindowShown, [] {
        const QWidget* window = ToolWindowShown();
        const auto* map = window != nullptr ? window->findChild<maputil::MapWidget*>() : nullptr;
        return map != nullptr && !map->Frame().isNull();
    });
    app.installEventFilter(&quit);
    return maputil::RunMapUtility(app, commandLine);
}
