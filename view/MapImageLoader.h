#pragma once

#include <QImage>

#include "controller/MapImages.h"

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

// Decodes map images with Qt's image reader, which falls back on the content when the file is
// not what its name says: a PNG named ".jpg" loads too. The size is read from the header first, and
// an image that is not MapImageSize is never decoded, so a huge image costs no memory.
class QtMapImages : public MapImages {
  public:
    std::unique_ptr<MapBitmap> LoadMapBitmap(const std::filesystem::path& file) override;
};

}  // namespace maputil
