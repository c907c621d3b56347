#pragma once

#include <filesystem>
#include <memory>

#include "mapdata/MapImageSize.h"

namespace maputil {

// A decoded map image, in whatever form the view draws. Freed by destroying it.
class MapBitmap {
  public:
    virtual ~MapBitmap() = default;
    virtual ImageSize Size() const = 0;
};

inline ImageSize MapBitmapSize(const MapBitmap& bitmap) {
    return bitmap.Size();
}

// Turns an image file into a MapBitmap.
class MapImages {
  public:
    virtual ~MapImages() = default;
    // Null when the file cannot be read as an image (missing, empty, truncated, not an image,
    // a folder). A loader may skip decoding an image whose size is not MapImageSize: the
    // caller refuses it by its Size() without looking at its pixels.
    virtual std::unique_ptr<MapBitmap> LoadMapBitmap(const std::filesystem::path& file) = 0;
};

}  // namespace maputil
