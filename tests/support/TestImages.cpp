#include "support/TestImages.h"

#include <QFile>
#include <QPainter>
#include <stdexcept>

namespace maputil::testing {

QImage SolidImage(int width, int height, QColor colour, int squareSize, QColor squareColour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    if (squareSize > 0) {
        QPainter painter(&image);
        painter.fillRect(0, 0, squareSize, squareSize, squareColour);
    }
    return image;
}

void SaveImage(const QImage& image, const std::filesystem::path& file, const char* format) {
    if (!image.save(ToQString(file), format, 95)) {
        throw std::runtime_error("cannot save " + file.string());
    }
}

QString ToQString(const std::filesystem::path& file) {
    return QFile::decodeName(file.string().c_str());
}

}  // namespace maputil::testing
