#pragma once

#include <filesystem>
#include <optional>

#include "mapdata/MapImageSize.h"

namespace maputil {

// The map image shown, kept by the window's side: the tool's logic only learns whether an
// image could be read and its size.
class MapImageSource {
  public:
    virtual ~MapImageSource() = default;
    // Reads the file as the image shown from now on and gives its size; nullopt, with no
    // image shown, when it cannot be read as an image (missing, empty, truncated, not an
    // image, not a regular file). An image whose size is not MapImageSize need not be decoded.
    virtual std::optional<ImageSize> Load(const std::filesystem::path& file) = 0;
    // No image is shown.
    virtual void Drop() = 0;
};

}  // namespace maputil
