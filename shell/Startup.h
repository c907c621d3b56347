#pragma once

class QApplication;
#include <QString>
#include <QStringList>
#include <filesystem>

class QIcon;
class QWidget;

namespace maputil {

struct CommandLine;

// The program's own path, byte for byte: a folder whose name is not valid UTF-8 must not turn
// into another one on its way through a QString.
std::filesystem::path ProgramPath();

// The program's icon, built into the program.
QIcon ProgramIcon();

// Whether the command line (-style) or the environment (QT_STYLE_OVERRIDE) names a style.
bool StyleWasAskedFor(const QStringList& arguments);

// A write beyond the process's file-size limit fails instead of killing the process.
void IgnoreFileSizeSignal();

// The whole program once its application object exists: the look, the icon, the tool's
// window on the maps of the folder the command line names or, without one, of the default
// folder, until the tool closes. What failed on the way to that folder goes to standard error,
// a line a file. Returns the exit code.
int RunMapUtility(QApplication& app, const CommandLine& commandLine);

}  // namespace maputil
