#pragma once

#include <cstdint>

namespace maputil {

// A pixel relative to the map image's top-left corner, x to the right, y downwards. It may
// lie outside the image.
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace maputil
