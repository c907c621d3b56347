#pragma once

#include <cstdint>

#include "geometry/PixelPoint.h"

namespace maputil {

// What the overlay draws on, in the overlay colour, in pixels relative to the map image's
// top-left corner. The pixel rules are those of the platform the tool was first made for:
// - DrawLine covers the pixels from `from` towards `to`, the last pixel (`to`) excluded, so a
//   line from (x, y - 20) to (x, y + 20) covers rows y - 20 to y + 19;
// - DrawRectangle outlines and fills columns left to right - 1 and rows top to bottom - 1:
//   the right column and the bottom row are excluded.
// Whatever falls outside the surface is clipped.
class OverlaySurface {
  public:
    virtual ~OverlaySurface() = default;
    virtual void DrawLine(PixelPoint from, PixelPoint to) = 0;
    virtual void DrawRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom) = 0;
};

}  // namespace maputil
