#include "view/MapImageLoader.h"

#include <QFile>
#include <QImageReader>

namespace maputil {
namespace {

// A JPEG cut short still decodes: the decoder fills what is missing with grey and calls it a
// success. The file is whole when an end-of-image marker follows the last start-of-scan;
// neither can occur inside entropy-coded data, where every 0xFF byte is stuffed.
bool JpegIsComplete(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    bool endAfterLastScan = false;
    char previous = 0;
    QByteArray chunk;
    while (!(chunk = in.read(64 * 1024)).isEmpty()) {
        for (const char byte : chunk) {
            if (previous == '\xFF') {
                if (byte == '\xDA') {
                    endAfterLastScan = false;
                } else if (byte == '\xD9') {
                    endAfterLastScan = true;
                }
            }
            previous = byte;
        }
    }
    return endAfterLastScan;
}

}  // namespace

std::optional<DecodedMapImage> LoadMapImage(const std::filesystem::path& file) {
    const QString name = QFile::decodeName(file.string().c_str());
    QImageReader reader(name);
    const QSize header = reader.size();
    if (!header.isValid()) {
        return std::nullopt;  // not an image Qt can read (or a folder, or nothing at all)
    }
    if (header != QSize(MapImageSize.width, MapImageSize.height)) {
        return DecodedMapImage{{header.width(), header.height()}, QImage()};
    }
    if (reader.format() == "jpeg" && !JpegIsComplete(name)) {
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    if (image.format() != QImage::Format_RGB32) {
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    }
    return DecodedMapImage{{image.width(), image.height()}, std::move(image)};
}

}  // namespace maputil
