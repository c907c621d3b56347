/*
 * Works out which map pixels a loupe shows and where they appear, for the mouse and for the
 * crosses. Both pair a source square 31 pixels wide with a target 124 wide, so each map pixel
 * becomes one whole block. A source near the map's edge may reach past it.
 */
#include "controller/Loupes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace maputil {

Loupe LoupeUnder(PixelPoint at) {
    constexpr int kHalf = LoupeSpan / 2;
    // The centre pixel's block starts kHalf blocks in; its middle falls on the pixel.
    constexpr int kIn = kHalf * LoupeZoom + LoupeZoom / 2;
    // kIn is 15 * 4 + 2 = 62: for a pointer at x = 100 the source starts at 85 and the target at
    // 38, so pixel 100 fills 98 to 101.
    constexpr int kSide = LoupeSpan * LoupeZoom;
    // Adds in 64 bits and clamps, since a point near the 32-bit limits would overflow.
    const auto offset = [](std::int32_t value, int by) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{value} + by, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max()));
    };
    return {{offset(at.x, -kHalf), offset(at.y, -kHalf), offset(at.x, LoupeSpan - kHalf),
             offset(at.y, LoupeSpan - kHalf)},
            {offset(at.x, -kIn), offset(at.y, -kIn), offset(at.x, kSide - kIn),
             offset(at.y, kSide - kIn)}};
}

std::vector<Loupe> LayOutLoupes(std::span<const PixelPoint> crosses, ImageSize map) {
    constexpr int kSide = LoupeSpan * LoupeZoom;
    constexpr int kHalf = LoupeSpan / 2;
    // The extra pixel is the frame's, which then lies at 4 and the inset at 5.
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
            // On a tie the earlier corner in the list stays, top left before the others.
            if (distance > bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        // All four corners are taken, so later crosses get no loupe.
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
