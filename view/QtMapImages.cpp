#include "view/QtMapImages.h"

#include <system_error>

namespace maputil {

QtMapImages::QtMapImages(const std::filesystem::path& ahead) : aheadFile_(ahead) {
    try {
        ahead_ = std::async(std::launch::async, [ahead] {
            // A loader of its own: the two threads share nothing but the result.
            return MapImageLoader().Load(ahead);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the image is read when it is asked for, as any other.
    }
}

std::optional<ImageSize> QtMapImages::Load(const std::filesystem::path& file) {
    image_ = QImage();
    std::optional<DecodedMapImage> loaded;
    if (ahead_.valid()) {
        // Taken only for the very file, and once: a later load reads the file as it is then.
        auto decoded = ahead_.get();
        if (file == aheadFile_) {
            loaded = std::move(decoded);
        }
    }
    if (!loaded) {
        loaded = loader_.Load(file);
    }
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
