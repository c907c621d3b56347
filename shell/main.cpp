#include <QApplication>
#include <cstdio>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/FitCommand.h"
#include "shell/MapFolder.h"

#include "resources/ToolTexts.h"
#include "shell/DisplayCheck.h"
#include "shell/Startup.h"

namespace {

// Through C's streams, and no <iostream> anywhere in the program: the set-up of C++'s standard
// streams alone keeps about a quarter of a mebibyte of the standard library resident in every
// window.
void Print(std::FILE* to, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), to);
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a file-size limit must fail a write, never kill the program, even one Qt
    // makes while it starts (a font cache, a message).
    maputil::IgnoreFileSizeSignal();
    // Set before the application object exists: the platform takes the desktop file name
    // when it makes the first window, so the window and the desktop entry match.
    QCoreApplication::setApplicationName(QStringLiteral("map-utility"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MAP_UTILITY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(MAP_UTILITY_ID));

    // The command line is read, byte for byte, before any window system is needed: --help,
    // --version and a refusal answer without one.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = maputil::ParseCommandLine(arguments);
    if (const auto* refusal = std::get_if<maputil::CommandLineRefusal>(&parsed)) {
        Print(stderr, "map-utility: " + refusal->reason + '\n' + maputil::UsageLine());
        return 2;
    }
    const auto& commandLine = std::get<maputil::CommandLine>(parsed);
    if (commandLine.version) {
        Print(stdout, "map-utility " MAP_UTILITY_VERSION "\n");
        return 0;
    }
    if (commandLine.help) {
        Print(stdout,
              maputil::HelpText(maputil::DefaultMapFolder(maputil::ProgramPath().parent_path(),
                                                          maputil::CurrentUserEnvironment())));
        return 0;
    }
    // A fit from the command line opens no window and needs no display.
    if (commandLine.fitName) {
        const maputil::MapFolderChoice maps =
            commandLine.folder
                ? maputil::MapFolderChoice{*commandLine.folder, maputil::MapFolderOrigin::Given, {}}
                : maputil::ChooseMapFolder(maputil::ProgramPath().parent_path(),
                                           maputil::CurrentUserEnvironment());
        for (const std::string& failure : maps.failures) {
            Print(stderr, failure + '\n');
        }
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            maputil::RunFitCommand(*commandLine.fitName, commandLine.write, maps.folder, out, err);
        Print(stderr, err.str());
        // The file's bytes exactly, carriage returns included, whatever the platform's text mode.
        const std::string bytes = out.str();
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fflush(stdout);
        return status;
    }

    // Without a display Qt would abort, blaming the installation.
    QStringList qtOptions{QStringLiteral("map-utility")};  // as Qt sees them, its name first
    for (const std::string& argument : commandLine.qtArguments) {
        qtOptions << QString::fromLocal8Bit(argument);
    }
    if (maputil::DisplayIsMissing(qtOptions, maputil::CurrentDisplayEnvironment())) {
        std::fprintf(stderr, "%s\n",
                     maputil::Filled(maputil::texts::NoDisplay, {"map-utility"}).c_str());
        return 1;
    }
    // Qt is handed its own options only, so that a FOLDER named like one of them, after "--",
    // stays the tool's.
    std::vector<std::string> qtArguments{argc > 0 ? argv[0] : "map-utility"};
    qtArguments.insert(qtArguments.end(), commandLine.qtArguments.begin(),
                       commandLine.qtArguments.end());
    std::vector<char*> qtArgv;
    for (std::string& argument : qtArguments) {
        qtArgv.push_back(argument.data());
    }
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());
    QApplication app(qtArgc, qtArgv.data());
    return maputil::RunMapUtility(app, commandLine);
}
