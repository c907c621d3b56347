#include "shell/MapInput.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

#include "controller/ToolController.h"
#include "shell/MapWidget.h"
#include "shell/NudgeKeys.h"
#include "shell/SceneRenderer.h"
#include "shell/ToolActions.h"

namespace maputil {
namespace {

PixelPoint PixelOf(const QPointF& position) {
    return {static_cast<std::int32_t>(std::floor(position.x())),
            static_cast<std::int32_t>(std::floor(position.y()))};
}

}  // namespace

MapInput::MapInput(MapWidget& map, ToolController& controller, ToolActions& actions,
                   const SceneRenderer& renderer, RunCommand run)
    : map_(map),
      controller_(controller),
      actions_(actions),
      renderer_(renderer),
      run_(std::move(run)) {
    map_.installEventFilter(this);
}

MapInput::~MapInput() {
    map_.removeEventFilter(this);
}

bool MapInput::HandleKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_Z && key->modifiers() == Qt::NoModifier) {
        // Held, the key repeats: the loupe is shown once, on the first press.
        if (!key->isAutoRepeat()) {
            run_([&] { controller_.HoldZoomLoupe(); });
        }
        return true;
    }
    if (key->modifiers() == Qt::NoModifier) {
        for (QAction* action :
             {actions_.loupes, actions_.graticule, actions_.coastlines, actions_.fitCoastlines}) {
            if (action->shortcut() == QKeySequence(key->key())) {
                if (action->isEnabled()) {
                    action->trigger();
                }
                return true;
            }
        }
    }
    return NudgeByKey(key, controller_, run_);
}

bool MapInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &map_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            return HandleKey(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Z || key->isAutoRepeat()) {
                return false;
            }
            run_([&] { controller_.ReleaseZoomLoupe(); });
            return true;
        }
        case QEvent::FocusOut:
            // Z's release goes to whatever has the keys now.
            run_([&] { controller_.ReleaseZoomLoupe(); });
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return false;
            }
            dragging_ = true;
            map_.setFocus(Qt::MouseFocusReason);
            run_([&] { controller_.BeginDrag(PixelOf(mouse->position())); });
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const PixelPoint at = PixelOf(mouse->position());
            // A popup may have taken the button's release: then the drag ended where the
            // mouse last was with the button held, and the map no longer follows it.
            const bool released = dragging_ && !mouse->buttons().testFlag(Qt::LeftButton);
            if (released) {
                dragging_ = false;
            }
            run_([&] {
                if (released) {
                    controller_.EndDrag();
                } else if (dragging_) {
                    controller_.DragTo(at);
                }
                // A drag carries the mouse beyond the map, where it has no degrees to show.
                controller_.HoverAt(map_.rect().contains(at.x, at.y) ? std::optional(at)
                                                                     : std::nullopt);
            });
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !dragging_) {
                return false;
            }
            dragging_ = false;
            run_([&] {
                controller_.DragTo(PixelOf(mouse->position()));
                controller_.EndDrag();
            });
            return true;
        }
        case QEvent::Leave:
            run_([&] { controller_.HoverAt(std::nullopt); });
            return false;
        case QEvent::ContextMenu:
            ShowMenu(static_cast<QContextMenuEvent*>(event));
            return true;
        default:
            return false;
    }
}

void MapInput::ShowMenu(QContextMenuEvent* request) {
    // The menu takes the mouse: a drag under way ends here, as one step, before any of the
    // menu's commands can run.
    if (dragging_) {
        dragging_ = false;
        run_([&] { controller_.EndDrag(); });
    }
    const Scene& shown = renderer_.Shown();
    // From the keyboard (Shift+F10, the Menu key) the menu opens at cross 1, or the map's
    // middle, and acts there: the mouse may be anywhere.
    const bool fromKeyboard = request->reason() == QContextMenuEvent::Keyboard;
    const QPoint pointed = fromKeyboard ? KeyboardMenuPlace(shown) : request->pos();
    const bool onMap = map_.rect().contains(pointed);
    const PixelPoint at = PixelOf(pointed);
    // The menu's command shows its result in the label, not what the mouse pointed at before.
    // The menu takes the keys too, and Z's release with them: the loupe under the mouse goes;
    // a pin placed here lands on the pixel at its centre, the one pointed at.
    run_([&] {
        controller_.HoverAt(std::nullopt);
        controller_.ReleaseZoomLoupe();
    });
    QMenu menu(map_.window());
    menu.addActions({actions_.undo, actions_.redo, actions_.revert});
    menu.addSeparator();
    menu.addActions({actions_.loupes, actions_.graticule, actions_.coastlines});
    menu.addSeparator();
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const QString number = QString::number(i + 1);
        menu.addAction(tr("Pin point %1 here").arg(number), &map_,
                       [this, i, at] { run_([&] { controller_.PinPoint(i, at); }); })
            ->setEnabled(shown.canPin[i] && onMap);
    }
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        menu.addAction(tr("Pin point %1 at its cross").arg(i + 1), &map_,
                       [this, i] { run_([&] { controller_.PinPointAtCross(i); }); })
            ->setEnabled(shown.canPinAtCross[i]);
    }
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const QString number = QString::number(i + 1);
        menu.addAction(tr("Move the zero point to pin %1").arg(number), &map_,
                       [this, i] { run_([&] { controller_.MoveZeroToPin(i); }); })
            ->setEnabled(shown.canMoveToPin[i]);
    }
    menu.addAction(tr("Fit the calibration to both pins"), &map_,
                   [this] { run_([&] { controller_.FitToPins(); }); })
        ->setEnabled(shown.canFit);
    menu.addAction(actions_.fitCoastlines);
    menu.addAction(actions_.calibration);
    menu.addSeparator();
    menu.addAction(actions_.openFolder);
    menu.exec(fromKeyboard ? map_.mapToGlobal(pointed) : request->globalPos());
}

QPoint MapInput::KeyboardMenuPlace(const Scene& shown) const {
    const auto& cross = shown.points[0].cross;
    if (cross && map_.rect().contains(cross->x, cross->y)) {
        return {cross->x, cross->y};
    }
    return map_.rect().center();
}

}  // namespace maputil
