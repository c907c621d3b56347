#pragma once

#include <span>
#include <vector>

#include "controller/OverlayMarks.h"
#include "geometry/PixelPoint.h"
#include "mapdata/MapImageSize.h"

namespace maputil {

// A magnified inset of the map around a cross: LoupeSpan x LoupeSpan map pixels centred on the
// cross, each shown as a LoupeZoom x LoupeZoom block, framed by one pixel of the overlay colour.
inline constexpr int LoupeSpan = 31;
inline constexpr int LoupeZoom = 4;

struct Loupe {
    MarkBox source;  // the map pixels shown, right column and bottom row excluded
    MarkBox target;  // where they are shown on the map view, inside its frame

    friend bool operator==(const Loupe&, const Loupe&) = default;
};

// The loupe under the mouse: centred on the pixel, whose block lies under it, so that the
// pixel the pointer marks is the one seen at the loupe's centre.
Loupe LoupeUnder(PixelPoint at);

// One loupe for each cross on the image, in the corner of the map farthest from it that no
// earlier loupe took, LoupeMargin pixels in from the map's edges (its frame included).
inline constexpr int LoupeMargin = 4;
std::vector<Loupe> LayOutLoupes(std::span<const PixelPoint> crosses, ImageSize map = MapImageSize);

}  // namespace maputil
