#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPoint>

#include "controller/Scene.h"

#include "shell/RunCommand.h"

class QContextMenuEvent;
class QKeyEvent;

namespace maputil {

class MapWidget;
class SceneRenderer;
class ToolController;
struct ToolActions;

// The map's mouse and keys, as commands: arrows nudge (with Alt they move the last pin), L and
// G toggle the loupes and the graticule, Z held shows a loupe under the mouse, a drag moves the
// zero point, the mouse's place feeds the label, and the context menu pins and fits.
class MapInput : public QObject {
    Q_DECLARE_TR_FUNCTIONS(maputil::ToolDialog)

  public:
    MapInput(MapWidget& map, ToolController& controller, ToolActions& actions,
             const SceneRenderer& renderer, RunCommand run);
    ~MapInput() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool HandleKey(QKeyEvent* key);
    void ShowMenu(QContextMenuEvent* request);
    QPoint KeyboardMenuPlace(const Scene& shown) const;

    MapWidget& map_;
    ToolController& controller_;
    ToolActions& actions_;
    const SceneRenderer& renderer_;
    RunCommand run_;
    bool dragging_ = false;
};

}  // namespace maputil
