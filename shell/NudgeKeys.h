#pragma once

#include "controller/ToolController.h"
#include "shell/RunCommand.h"

#include <qnamespace.h>
#include <QtGlobal>

class QKeyEvent;

namespace maputil {

// An arrow key as a nudge of its direction, 1 pixel, 10 with Shift, 100 with Ctrl; with Alt, a
// move of the last pin placed, 1 pixel, 10 with Shift: true when the key was one.
bool NudgeByKey(const QKeyEvent* key, ToolController& controller, const RunCommand& run);

// The modifiers of a nudge, from Qt's.
Modifiers HeldIn(Qt::KeyboardModifiers held);

}  // namespace maputil
