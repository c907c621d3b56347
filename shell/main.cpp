#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "resources/ToolTexts.h"
#include "shell/DisplayCheck.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    // First of all: a file-size limit must fail a write, never kill the program, even one Qt
    // makes while it starts (a font cache, a message).
    maputil::IgnoreFileSizeSignal();
    // Set before the application object exists: the platform takes the desktop file name
    // when it makes the first window, so the window and the desktop entry match.
    QCoreApplication::setApplicationName(QStringLiteral("map-utility"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MAP_UTILITY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(MAP_UTILITY_ID));

    // --help and --version answer before any window system is needed. Every other argument
    // (Qt's own, such as -style, included) is left to the tool, which ignores what it does not
    // know, so parse() and not process().
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Calibrates world-map backgrounds. The maps are read from, and written to, the folder "
        "that holds the program. Qt's own options, such as -style, are taken too."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    parser.parse(arguments);
    if (parser.isSet(version)) {
        parser.showVersion();
    }
    if (parser.isSet(help)) {
        const QCoreApplication console(argc, argv);  // so that the usage line names the program
        parser.showHelp();
    }

    // Without a display Qt would abort, blaming the installation.
    if (maputil::DisplayIsMissing(arguments, maputil::CurrentDisplayEnvironment())) {
        std::fprintf(stderr, "%s\n",
                     maputil::Filled(maputil::texts::NoDisplay, {"map-utility"}).c_str());
        return 1;
    }
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    return maputil::RunMapUtility(app, arguments);
}
