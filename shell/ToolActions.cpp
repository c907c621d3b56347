/*
 * Builds the commands as actions owned by the window. The first and last groups are added to the
 * window itself, which makes their keys work from its controls; the four between them are not, and
 * answer to their letter only on a widget they are added to. Nothing is connected here:
 * ToolCommands does that, and SceneRenderer sets the enabled and checked states that follow the
 * scene.
 */
#include "shell/ToolActions.h"

#include <QAction>
#include <QWidget>

#include "resources/ToolTexts.h"
#include "view/TranslatedText.h"

namespace maputil {

ToolActions::ToolActions(QWidget& window) {
    undo = new QAction(tr("Undo"), &window);
    undo->setShortcut(QKeySequence::Undo);
    redo = new QAction(tr("Redo"), &window);
    // Both keys are named outright, so redo does not depend on the platform's own choice.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    revert = new QAction(tr("Revert to file"), &window);
    openFolder = new QAction(tr("Open folder\u2026"), &window);
    openFolder->setShortcut(QKeySequence::Open);
    // Window-wide, so that they work wherever the focus is; a Lon/Lat field that has the
    // focus takes these keys for itself first.
    calibration = new QAction(Translated(ToolText(texts::CalibrationMenu)), &window);
    calibration->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window.addActions({undo, redo, revert, openFolder, calibration});
    loupes = new QAction(tr("Loupes"), &window);
    loupes->setCheckable(true);
    loupes->setShortcut(Qt::Key_L);
    // The key counts only while the widget holding the action has the focus, so an l typed into a
    // field stays a letter.
    loupes->setShortcutContext(Qt::WidgetShortcut);
    graticule = new QAction(tr("Graticule"), &window);
    graticule->setCheckable(true);
    graticule->setShortcut(Qt::Key_G);
    graticule->setShortcutContext(Qt::WidgetShortcut);
    coastlines = new QAction(tr("Show coastlines"), &window);
    coastlines->setCheckable(true);
    coastlines->setShortcut(Qt::Key_C);
    coastlines->setShortcutContext(Qt::WidgetShortcut);
    fitCoastlines = new QAction(tr("Fit the calibration to the coastlines"), &window);
    fitCoastlines->setShortcut(Qt::Key_F);
    fitCoastlines->setShortcutContext(Qt::WidgetShortcut);
    // Without a text, as it serves its key: triggering it clicks the button.
    write = new QAction(&window);
    write->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    help = new QAction(&window);
    help->setShortcut(Qt::Key_F1);
    refresh = new QAction(&window);
    refresh->setShortcut(Qt::Key_F5);
    exit = new QAction(&window);
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    contextMenu = new QAction(&window);
    contextMenu->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    window.addActions({write, help, refresh, exit, contextMenu});
}

}  // namespace maputil
