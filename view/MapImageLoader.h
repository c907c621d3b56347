#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "mapdata/MapImageSize.h"
#include "view/JpegDecoder.h"

namespace maputil {

// A map image as read from its file: its size, and its pixels in the view's format (32-bit
// RGB), which own themselves. An image whose size is not MapImageSize is not decoded: its
// image is null and it costs no memory, however large its header says it is.
struct DecodedMapImage {
    ImageSize size;
    QImage image;
};

// Reads exactly the named file, and only when it is a regular file of at most
// MaxMapImageFileBytes, then decodes its bytes by their content, whatever the name says: JPEG
// with libjpeg-turbo, the other kinds with Qt's image reader. The size is read from the header
// first, and an image that is not MapImageSize is never decoded. An image whose data stops
// short is refused, never shown with a filled-in part.
class MapImageLoader {
  public:
    // nullopt when the file cannot be read as an image: missing, empty, truncated, not an
    // image, not a regular file, too large.
    std::optional<DecodedMapImage> Load(const std::filesystem::path& file);

  private:
    std::optional<DecodedMapImage> Decode(const std::filesystem::path& file);

    JpegDecoder jpeg_;
    std::vector<char> bytes_;  // the last file read, its room kept for the next
};

// A map image is a few tens of KiB; a larger file is refused before anything is read.
inline constexpr std::uint64_t MaxMapImageFileBytes = 64 * 1024 * 1024;

}  // namespace maputil
