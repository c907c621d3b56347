/*
 * Projects the coastline table through a calibration to segments on the map image, rounds their
 * ends to whole pixels and walks each segment into one flat list. A walk leaves out its end pixel,
 * so joined segments do not repeat the shared one, and a segment whose ends round to the same
 * pixel adds nothing.
 */
#include "controller/CoastlinePixels.h"

#include <cmath>
#include <cstdlib>

#include "geometry/CoastlineProjection.h"
#include "mapdata/MapImageSize.h"
#include "resources/CoastlineTable.h"

namespace maputil {
namespace {

PixelPoint Rounded(double x, double y) {
    return {static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
}

// The pixels from `from` towards `to`, `to` left out, as RasterOverlaySurface draws a line.
void AddLine(PixelPoint from, PixelPoint to, std::vector<PixelPoint>& pixels) {
    // The difference of two 32-bit coordinates may not fit in 32 bits.
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t across = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    // With dx = 5 and dy = 2 the offsets for i = 0 to 4 are 0, 0, 1, 1, 2. Zero steps never enter
    // the loop, so nothing is divided by zero.
    for (std::int64_t i = 0; i < steps; ++i) {
        // round(i * across / steps), halves up
        const auto offset = static_cast<std::int32_t>((2 * i * across + steps) / (2 * steps));
        const auto along = static_cast<std::int32_t>(i);
        pixels.push_back(xMajor
                             ? PixelPoint{from.x + along * majorStep, from.y + offset * minorStep}
                             : PixelPoint{from.x + offset * minorStep, from.y + along * majorStep});
    }
}

}  // namespace

std::vector<PixelPoint> CoastlinePixels(const MapCalibration& calibration) {
    std::vector<PixelPoint> pixels;
    for (const PixelSegment& segment :
         ProjectCoastlines(Coastlines(), calibration, MapImageSize.width, MapImageSize.height)) {
        AddLine(Rounded(segment.x0, segment.y0), Rounded(segment.x1, segment.y1), pixels);
    }
    return pixels;
}

}  // namespace maputil
