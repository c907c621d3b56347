#pragma once

#include <QImage>
#include <filesystem>
#include <optional>

#include "controller/MapImageSource.h"
#include "view/MapImageLoader.h"

namespace maputil {

// The map image shown, kept on Qt's side for the composer to make its frames from.
class QtMapImageSource : public MapImageSource {
  public:
    std::optional<ImageSize> Load(const std::filesystem::path& file) override;
    void Drop() override;

    // Null while no image is shown.
    const QImage& Image() const { return image_; }

  private:
    MapImageLoader loader_;
    QImage image_;
};

}  // namespace maputil
