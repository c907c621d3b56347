#pragma once

#include "controller/Scene.h"
#include "controller/ToolState.h"

namespace maputil {

// Everything the window shows for the tool's state: the marks projected with its calibration,
// the readouts, the label, the loupes and what each command may do now.
Scene BuildScene(const ToolState& state);

}  // namespace maputil
