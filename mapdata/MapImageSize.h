#pragma once

namespace maputil {

struct ImageSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// Every map image has exactly this size.
inline constexpr ImageSize MapImageSize{635, 292};

}  // namespace maputil
