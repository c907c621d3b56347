#pragma once

#include <vector>

#include "geometry/Coastline.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

// A straight piece of coast in pixels of the image, x right and y down, as the calibration
// puts it: x = longitude * ratio x + zero x, y = zero y - latitude * ratio y, unrounded.
struct PixelSegment {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    friend bool operator==(const PixelSegment&, const PixelSegment&) = default;
};

// The table's coasts under the calibration, each segment clipped to the width x height image
// ([0, width] x [0, height]); segments wholly outside are left out.
std::vector<PixelSegment> ProjectCoastlines(const CoastlineTable& table,
                                            const MapCalibration& calibration, int width,
                                            int height);

}  // namespace maputil
