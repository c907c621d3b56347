#pragma once

#include <cstdint>

#include "mapdata/MapCalibration.h"

namespace maputil {

struct Modifiers {
    bool shift = false;
    bool control = false;
};

// 10 with Shift (with or without Ctrl), 100 with Ctrl alone, 1 otherwise.
std::int32_t NudgeStep(Modifiers held);

enum class NudgeDirection { Left, Right, Up, Down };

// Moves the zero point, and with it every mark, by the step in the direction on screen. The
// ratios never change. There are no bounds but the 32-bit limits, where the point stops.
void NudgeZeroPoint(MapCalibration& calibration, NudgeDirection direction, std::int32_t step);

// A zero point coordinate moved as a pixel moved from `from` to `to`, held within 32 bits.
std::int32_t ShiftedCoordinate(std::int32_t value, std::int32_t from, std::int32_t to);

}  // namespace maputil
