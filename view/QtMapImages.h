#pragma once

#include <QImage>

#include "controller/MapImages.h"
#include "view/MapImageLoader.h"

namespace maputil {

// The map image shown, kept on Qt's side for the view to compose its frames from.
class QtMapImages : public MapImages {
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
