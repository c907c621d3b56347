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
    // to take: the image the tool opens on is decoded while its window is being built. The
    // thread also makes the first frame's start, KeyedMap for `background`.
    QtMapImages(const std::filesystem::path& ahead, QRgb background);

    std::optional<ImageSize> Load(const std::filesystem::path& file) override;
    void Drop() override;

    // Null while no image is shown.
    const QImage& Image() const { return image_; }

    // KeyedMap(Image(), background) where it was made ahead, for that background, and not
    // taken yet; null otherwise. Handed over once.
    QImage TakeKeyed(QRgb background);

  private:
    struct Ahead {
        std::optional<DecodedMapImage> decoded;
        QImage keyed;
    };

    MapImageLoader loader_;
    QImage image_;
    QImage keyed_;
    QRgb keyedFor_ = 0;
    std::filesystem::path aheadFile_;
    std::future<Ahead> ahead_;
};

}  // namespace maputil
