#pragma once

class QApplication;
class QIcon;

namespace maputil {

// The program's icon, built into the program.
QIcon ProgramIcon();

// A write beyond the process's file-size limit fails instead of killing the process.
void IgnoreFileSizeSignal();

// The whole program once its application object exists: the look, the icon, the tool's
// window on the maps beside the program, until the tool closes. Returns the exit code.
int RunMapUtility(QApplication& app);

}  // namespace maputil
