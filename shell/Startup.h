#pragma once

class QApplication;
#include <QString>
#include <QStringList>
#include <filesystem>

class QIcon;
class QWidget;

namespace maputil {

struct CommandLine;
struct MapFolderChoice;

// The program's own path, byte for byte: a folder whose name is not valid UTF-8 must not turn
// into another one on its way through a QString.
std::filesystem::path ProgramPath();

// What the map's label says once when the tool opened the user's map folder in place of the
// program's own, e.g. "Maps are read from and written to /home/ana/.local/share/map-utility/maps";
// empty for any other folder.
QString MapFolderNote(const MapFolderChoice& choice);

// The program's icon, built into the program.
QIcon ProgramIcon();

// Whether the command line (-style) or the environment (QT_STYLE_OVERRIDE) names a style.
bool StyleWasAskedFor(const QStringList& arguments);

// While `window` paints its first frame, from its own paint event on, Qt looks for no plugin:
// reading the first frame's PNGs would otherwise open every image plugin installed.
void FindPluginsAfterFirstPaint(QWidget& window);

// A write beyond the process's file-size limit fails instead of killing the process.
void IgnoreFileSizeSignal();

// The whole program once its application object exists: the look, the icon, the tool's
// window on the maps of the folder the command line names or, without one, of the default
// folder, until the tool closes. What failed on the way to that folder goes to standard error,
// a line a file. Returns the exit code.
int RunMapUtility(QApplication& app, const CommandLine& commandLine);

}  // namespace maputil
