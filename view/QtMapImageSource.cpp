/*
 * Keeps the decoded map image for the view; a load empties the old one first, so a failed load
 * leaves none.
 */
#include "view/QtMapImageSource.h"

#include <utility>

namespace maputil {

std::optional<ImageSize> QtMapImageSource::Load(const std::filesystem::path& file) {
    image_ = QImage();
    std::optional<DecodedMapImage> loaded = loader_.Load(file);
    if (!loaded) {
        return std::nullopt;
    }
    image_ = std::move(loaded->image);
    return loaded->size;
}

void QtMapImageSource::Drop() {
    image_ = QImage();
}

}  // namespace maputil
