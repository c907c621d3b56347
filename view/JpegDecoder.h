#pragma once

#include <QImage>
#include <optional>
#include <string_view>

#include "mapdata/MapImageSize.h"

namespace maputil {

// True when the bytes begin as every JPEG file does: a start-of-image marker followed by
// another marker.
bool LooksLikeJpeg(std::string_view bytes);

// Decodes JPEG with libjpeg-turbo straight into the 32-bit form the view composes from, with no
// conversion pass. One decoder is kept from image to image.
class JpegDecoder {
  public:
    JpegDecoder();
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // The size the frame header gives; nullopt when there is no readable header.
    std::optional<ImageSize> ReadSize(std::string_view jpeg);

    // The whole image in QImage::Format_RGB32, or a null image when the data is broken or stops
    // before the image ends. Bytes after the end-of-image marker are never looked at.
    QImage Decode(std::string_view jpeg, ImageSize size);

  private:
    void* handle_;  // the library's decompressor
};

}  // namespace maputil
