#pragma once

#include <QImage>
#include <filesystem>
#include <future>
#include <optional>

#include "controller/MapImages.h"
#include "view/MapImageLoader.h"

namespace maputil {

// The map image shown, kept on Qt's side for the view to compose its frames from.
class QtMapImages : public MapImages {
  public:
    QtMapImages() = default;
    // Starts decoding `ahead` on another thread at once, for the first Load of that same file
    // to take: the image the tool opens on is decoded while its window is being built.
    explicit QtMapImages(const std::filesystem::path& ahead);

    std::optional<ImageSize> Load(const std::filesystem::path& file) override;
    void Drop() override;

    // Null while no image is shown.
    const QImage& Image() const { return image_; }

  private:
    MapImageLoader loader_;
    QImage image_;
    std::filesystem::path aheadFile_;
    std::future<std::optional<DecodedMapImage>> ahead_;
};

}  // namespace maputil
