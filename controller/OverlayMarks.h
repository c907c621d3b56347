#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/PixelPoint.h"
#include "resources/ToolText.h"

namespace maputil {

// The marks drawn over the map, in pixels relative to the image's top-left corner, all in the
// overlay colour. The pixel rules are those of the platform the tool was first made for:
// - a MarkLine covers the pixels from `from` towards `to`, the last pixel (`to`) excluded, so
//   a line from (x, y - 20) to (x, y + 20) covers rows y - 20 to y + 19;
// - a MarkBox outlines and fills columns left to right - 1 and rows top to bottom - 1: the
//   right column and the bottom row are excluded.
// Whatever falls outside the image is clipped.
struct MarkLine {
    PixelPoint from;
    PixelPoint to;

    friend bool operator==(const MarkLine&, const MarkLine&) = default;
};

struct MarkBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const MarkBox&, const MarkBox&) = default;
};

// A ring of the given radius around a pixel, one pixel wide.
struct MarkRing {
    PixelPoint centre;
    std::int32_t radius = 0;

    friend bool operator==(const MarkRing&, const MarkRing&) = default;
};

enum class GuideStyle { Major, Minor };

// A line of the graticule: a full row (a parallel) or column (a meridian) of the map, drawn
// under every other mark, the minor ones fainter.
struct MarkGuide {
    bool row = true;
    std::int32_t pixel = 0;
    GuideStyle style = GuideStyle::Minor;
    ToolText label;  // shown where the line meets the map's edge

    friend bool operator==(const MarkGuide&, const MarkGuide&) = default;
};

struct OverlayMarks {
    std::vector<MarkGuide> guides;
    std::vector<MarkLine> lines;
    std::vector<MarkBox> boxes;
    std::vector<MarkRing> rings;

    friend bool operator==(const OverlayMarks&, const OverlayMarks&) = default;
};

// A cross of two 40-pixel arms centred on the pixel.
void AddCross(OverlayMarks& marks, PixelPoint at);

// The boxes a cross's two arms cover, as AddCross draws them.
std::array<MarkBox, 2> CrossArms(PixelPoint at);

// A straight line between the two pixels, with a 3 x 4 pixel box on each end.
void AddRoute(OverlayMarks& marks, PixelPoint from, PixelPoint to);

}  // namespace maputil
