#pragma once

#include <QCoreApplication>

class QAction;
class QWidget;

namespace maputil {

// The window's commands that have no button: in the map's context menu, and on their keys.
struct ToolActions {
    Q_DECLARE_TR_FUNCTIONS(maputil::ToolDialog)

  public:
    // Made on the window, their keys window-wide but for L, G, C and F, which are the map's
    // alone (letters a field must take).
    explicit ToolActions(QWidget& window);

    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* revert = nullptr;
    QAction* loupes = nullptr;
    QAction* graticule = nullptr;
    QAction* coastlines = nullptr;
    QAction* fitCoastlines = nullptr;
    QAction* openFolder = nullptr;
    QAction* calibration = nullptr;  // the four values by hand
    // The usual keys of the buttons, and Shift+F10 for the focused control's context menu (the
    // Menu key gives one through the platform).
    QAction* write = nullptr;
    QAction* help = nullptr;
    QAction* refresh = nullptr;
    QAction* exit = nullptr;
    QAction* contextMenu = nullptr;
};

}  // namespace maputil
