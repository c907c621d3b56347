#pragma once

#include <cstdint>

#include "mapdata/MapImageSize.h"

namespace maputil {

// A pixel relative to the map image's top-left corner, x to the right, y downwards. It may
// lie outside the image.
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Whether the pixel lies on the map image.
constexpr bool OnMapImage(PixelPoint pixel) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < MapImageSize.width &&
           pixel.y < MapImageSize.height;
}

}  // namespace maputil
