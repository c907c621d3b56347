#pragma once

#include <QImage>
#include <filesystem>
#include <optional>

#include "mapdata/MapImageSize.h"

namespace maputil {

// A map image as read from its file: its size, and its pixels in the view's format (32-bit
// RGB), which own themselves. An image whose size is not MapImageSize is not decoded: its
// image is null and it costs no memory, however large its header says it is.
struct DecodedMapImage {
    ImageSize size;
    QImage image;
};

// nullopt when the file cannot be read as an image: missing, empty, truncated, not an image,
// a folder. Qt's readers take the content for what it is, whatever the name says: a PNG
// named ".jpg" loads too.
std::optional<DecodedMapImage> LoadMapImage(const std::filesystem::path& file);

}  // namespace maputil
