/*
 * Turns arrow keys into controller calls made through run. Any other key returns false with
 * nothing run, leaving it to the caller.
 */
#include "shell/NudgeKeys.h"

#include <QKeyEvent>
#include <optional>

namespace maputil {
namespace {

std::optional<NudgeDirection> ArrowDirection(int key) {
    switch (key) {
        case Qt::Key_Left:
            return NudgeDirection::Left;
        case Qt::Key_Right:
            return NudgeDirection::Right;
        case Qt::Key_Up:
            return NudgeDirection::Up;
        case Qt::Key_Down:
            return NudgeDirection::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

Modifiers HeldIn(Qt::KeyboardModifiers held) {
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
}

bool NudgeByKey(const QKeyEvent* key, ToolController& controller, const RunCommand& run) {
    const auto direction = ArrowDirection(key->key());
    if (!direction) {
        return false;
    }
    // Tested before the plain nudge, which would otherwise take Alt with an arrow too.
    if (key->modifiers().testFlag(Qt::AltModifier)) {
        // Alt moves the last pin placed instead: the keyboard's way to put a pin right.
        run([&] { controller.MoveLastPin(*direction, HeldIn(key->modifiers())); });
        return true;
    }
    // The lambda holds references to this call's locals, so run must invoke it before returning,
    // not store it for later.
    run([&] { controller.Nudge(*direction, HeldIn(key->modifiers())); });
    return true;
}

}  // namespace maputil
