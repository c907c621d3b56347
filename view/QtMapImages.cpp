#include "view/QtMapImages.h"

#include <system_error>
#include <utility>

#include "view/LargePageImages.h"
#include "view/MapView.h"

namespace maputil {

QtMapImages::QtMapImages(const std::filesystem::path& ahead, QRgb background)
    : keyedFor_(background), aheadFile_(ahead) {
    try {
        ahead_ = std::async(std::launch::async, [ahead, background] {
            // A loader of its own: the two threads share nothing but the result.
            auto [map, keyed] = MapSizedImagesOnOneLargePage();
            Ahead result{MapImageLoader().Load(ahead, std::move(map)), QImage()};
            if (result.decoded) {
                result.keyed = KeyedMap(result.decoded->image, background, std::move(keyed));
            }
            return result;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the image is read when it is asked for, as any other.
    }
}

std::optional<ImageSize> QtMapImages::Load(const std::filesystem::path& file) {
    image_ = QImage();
    keyed_ = QImage();
    std::optional<DecodedMapImage> loaded;
    if (ahead_.valid()) {
        // Taken only for the very file, and once: a later load reads the file as it is then.
        Ahead decoded = ahead_.get();
        if (file == aheadFile_) {
            loaded = std::move(decoded.decoded);
            keyed_ = std::move(decoded.keyed);
        }
    }
    if (!loaded) {
        loaded = loader_.Load(file);
    }
    if (!loaded) {
        return std::nullopt;  // the keyed map comes only with a decode that succeeded
    }
    image_ = std::move(loaded->image);
    return loaded->size;
}

QImage QtMapImages::TakeKeyed(QRgb background) {
    QImage keyed = std::move(keyed_);
    keyed_ = QImage();
    return background == keyedFor_ ? keyed : QImage();
}

void QtMapImages::Drop() {
    image_ = QImage();
    keyed_ = QImage();
}

}  // namespace maputil
