#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace maputil {

// Pixels someone else owns, rows top to bottom: `channels` bytes a pixel (1 grey, 3 RGB or 4
// with a fourth byte that is not looked at), `stride` bytes from one row to the next.
struct ImageView {
    std::span<const std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    int channels = 0;

    // Whether every pixel the sizes name lies within the bytes.
    bool Valid() const {
        if (width <= 0 || height <= 0 || channels < 1 || channels > 4 ||
            stride < std::ptrdiff_t{width} * channels) {
            return false;
        }
        return static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1) +
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(channels) <=
               bytes.size();
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return bytes.data() + static_cast<std::ptrdiff_t>(y) * stride +
               static_cast<std::ptrdiff_t>(x) * channels;
    }
};

}  // namespace maputil
