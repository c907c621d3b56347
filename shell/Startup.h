#pragma once

class QApplication;
#include <QStringList>

class QIcon;
class QWidget;

namespace maputil {

// The program's icon, built into the program.
QIcon ProgramIcon();

// Whether the command line (-style) or the environment (QT_STYLE_OVERRIDE) names a style.
bool StyleWasAskedFor(const QStringList& arguments);

// A write beyond the process's file-size limit fails instead of killing the process.
void IgnoreFileSizeSignal();

// The whole program once its application object exists: the look, the icon, the tool's
// window on the maps beside the program, until the tool closes. Returns the exit code.
// `commandLine` is the command line as given, before the application object took Qt's own
// options (-style among them) out of it.
int RunMapUtility(QApplication& app, const QStringList& commandLine);

}  // namespace maputil
