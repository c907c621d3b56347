// The tool's real start-up, from main to the first frame on which the map and every control
// of the window are painted.
#include <QApplication>

#include <string>
#include <variant>
#include <vector>

#include "FirstFullPaint.h"
#include "shell/CommandLine.h"
#include "shell/MapWidget.h"
#include "shell/Startup.h"

namespace {

// The map view of the tool's window once that is shown. Looked for on each paint until
// found, then kept: the probe's own work per paint stays as small as the bare program's.
const maputil::MapWidget* ToolMapShown() {
    static const maputil::MapWidget* shown = nullptr;
    if (shown == nullptr) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                if (const auto* map = window->findChild<maputil::MapWidget*>()) {
                    shown = map;
                }
            }
        }
    }
    return shown;
}

QWidget* ToolWindowShown() {
    const maputil::MapWidget* map = ToolMapShown();
    return map != nullptr ? map->window() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = maputil::ParseCommandLine(arguments);
    const auto* commandLine = std::get_if<maputil::CommandLine>(&parsed);
    maputil::bench::FirstFullPaintApplication app(argc, argv);
    app.QuitAtFirstFullPaint(ToolWindowShown, [] {
        const maputil::MapWidget* map = ToolMapShown();
        return map != nullptr && !map->Frame().isNull();
    });
    return commandLine != nullptr ? maputil::RunMapUtility(app, *commandLine) : 2;
}
