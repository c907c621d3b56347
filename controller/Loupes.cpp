#include "controller/Loupes.h"

#include <array>
#include <cstdint>

namespace maputil {

std::vector<Loupe> LayOutLoupes(std::span<const PixelPoint> crosses, ImageSize map) {
    constexpr int kSide = LoupeSpan * LoupeZoom;
    constexpr int kHalf = LoupeSpan / 2;
    const int left = LoupeMargin + 1;
    const int top = LoupeMargin + 1;
    const int right = map.width - LoupeMargin - 1 - kSide;
    const int bottom = map.height - LoupeMargin - 1 - kSide;
    const std::array<PixelPoint, 4> corners = {
        {{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
    std::array<bool, 4> taken{};
    std::vector<Loupe> loupes;
    for (const PixelPoint& cross : crosses) {
        if (cross.x < 0 || cross.y < 0 || cross.x >= map.width || cross.y >= map.height) {
            continue;  // a cross off the image shows nothing to magnify
        }
        // Farthest from the cross: measured to the middle of the inset it would show.
        int best = -1;
        std::int64_t bestDistance = -1;
        for (int i = 0; i < 4; ++i) {
            if (taken[i]) {
                continue;
            }
            const std::int64_t dx = std::int64_t{corners[i].x} + kSide / 2 - cross.x;
            const std::int64_t dy = std::int64_t{corners[i].y} + kSide / 2 - cross.y;
            const std::int64_t distance = dx * dx + dy * dy;
            if (distance > bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        if (best < 0) {
            break;
        }
        taken[best] = true;
        const PixelPoint at = corners[best];
        loupes.push_back({{cross.x - kHalf, cross.y - kHalf, cross.x - kHalf + LoupeSpan,
                           cross.y - kHalf + LoupeSpan},
                          {at.x, at.y, at.x + kSide, at.y + kSide}});
    }
    return loupes;
}

}  // namespace maputil
