#pragma once

#include <QImage>
#include <cstdint>

#include "controller/MapImages.h"
#include "view/JpegDecoder.h"

namespace maputil {

// A map image decoded into the view's pixel format (32-bit RGB). It owns its pixels and stays
// valid on its own, whatever happens to the decoder.
class QtMapBitmap : public MapBitmap {
  public:
    explicit QtMapBitmap(QImage image);
    // An image refused for its size: only the size is known, no pixel was decoded.
    explicit QtMapBitmap(ImageSize undecodedSize);

    ImageSize Size() const override { return size_; }
    // Null for an undecoded image.
    const QImage& Image() const { return image_; }

  private:
    QImage image_;
    ImageSize size_;
};

// Reads exactly the named file, and only when it is a regular file of at most
// MaxMapImageFileBytes, then decodes its bytes by their content, whatever the name says: JPEG
// with libjpeg-turbo, the other kinds with Qt's image reader. The size is read from the header
// first, and an image that is not MapImageSize is never decoded, so a huge image costs no
// memory. An image whose data stops short is refused, never shown with a filled-in part.
class QtMapImages : public MapImages {
  public:
    std::unique_ptr<MapBitmap> LoadMapBitmap(const std::filesystem::path& file) override;

  private:
    JpegDecoder jpeg_;
};

// A map image is a few tens of KiB; a larger file is refused before anything is read.
inline constexpr std::uint64_t MaxMapImageFileBytes = 64 * 1024 * 1024;

}  // namespace maputil
