// Renders the tool's real window, opened on a map folder with Rome and London typed in and
// the routes shown, to a PNG:  screenshot <map folder> <out.png> [aids]
// With "aids": Rome and New York pinned where the World map really has them, after a fit,
// with the loupes and the graticule shown.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <string_view>

#include "resources/ToolDialogTemplate.h"
#include "shell/ToolAssembly.h"

int main(int argc, char** argv) {
    const bool aids = argc == 4 && std::string_view(argv[3]) == "aids";
    if (argc != 3 && !aids) {
        std::fprintf(stderr, "usage: screenshot <map folder> <out.png> [aids]\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // As the program sets it: a field whose red frame comes and goes takes the application's.
    QFont font(QString::fromLatin1(maputil::DialogFontFamily));
    font.setPixelSize(maputil::DialogFontPixels);
    QApplication::setFont(font);
    maputil::ToolAssembly window;
    maputil::ToolDialog& dialog = window.Dialog();
    const std::filesystem::path folder = QFile::encodeName(argv[1]).toStdString();
    if (!dialog.OpenTool(folder)) {
        return 1;
    }
    dialog.show();
    auto type = [&](int id, const char* text) {
        QTest::keyClicks(dialog.Control(id), QString::fromLatin1(text));
    };
    type(maputil::ControlId::Lon1, "12.5054");
    type(maputil::ControlId::Lat1, "41.8901");
    if (aids) {
        maputil::ToolController& tool = window.Controller();
        type(maputil::ControlId::Lon2, "-73.9621");
        type(maputil::ControlId::Lat2, "40.7702");
        tool.SetRoutesShown(false);
        tool.PinPoint(0, {340, 78});
        tool.PinPoint(1, {187, 80});
        tool.FitToPins();
        tool.SetLoupesShown(true);
        tool.SetGraticuleShown(true);
        dialog.Render();
    } else {
        type(maputil::ControlId::Lon2, "-0.1264");
        type(maputil::ControlId::Lat2, "51.5086");
    }
    return dialog.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
