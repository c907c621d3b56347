#include "controller/OverlayMarks.h"

#include <algorithm>
#include <limits>

namespace maputil {
namespace {

constexpr std::int32_t kCrossArm = 20;

// A pixel of INT32_MIN (a point without a pixel) must not overflow when the marks around it
// are laid out; such marks are far off the image anyway.
std::int32_t Offset(std::int32_t value, std::int32_t by) {
    const std::int64_t moved = std::int64_t{value} + by;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

MarkBox EndBox(PixelPoint at) {
    return {Offset(at.x, -1), Offset(at.y, -2), Offset(at.x, 2), Offset(at.y, 2)};
}

}  // namespace

void AddCross(OverlayMarks& marks, PixelPoint at) {
    marks.lines.push_back({{at.x, Offset(at.y, -kCrossArm)}, {at.x, Offset(at.y, kCrossArm)}});
    marks.lines.push_back({{Offset(at.x, -kCrossArm), at.y}, {Offset(at.x, kCrossArm), at.y}});
}

std::array<MarkBox, 2> CrossArms(PixelPoint at) {
    return {{{at.x, Offset(at.y, -kCrossArm), Offset(at.x, 1), Offset(at.y, kCrossArm)},
             {Offset(at.x, -kCrossArm), at.y, Offset(at.x, kCrossArm), Offset(at.y, 1)}}};
}

void AddRoute(OverlayMarks& marks, PixelPoint from, PixelPoint to) {
    marks.lines.push_back({from, to});
    marks.boxes.push_back(EndBox(from));
    marks.boxes.push_back(EndBox(to));
}

}  // namespace maputil
