#include "view/QtMapImages.h"

namespace maputil {

std::optional<ImageSize> QtMapImages::Load(const std::filesystem::path& file) {
    image_ = QImage();
    auto loaded = loader_.Load(file);
    if (!loaded) {
        return std::nullopt;
    }
    image_ = std::move(loaded->image);
    return loaded->size;
}

void QtMapImages::Drop() {
    image_ = QImage();
}

}  // namespace maputil
