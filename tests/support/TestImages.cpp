#include "support/TestImages.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <stdexcept>

#include "support/TempFolder.h"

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
    // Through bytes, so that a file name that is not UTF-8 stays exactly what it is.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, 95)) {
        throw std::runtime_error("cannot save " + file.string());
    }
    TempFolder::WriteTo(
        file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString ToQString(const std::filesystem::path& file) {
    return QFile::decodeName(file.string().c_str());
}

}  // namespace maputil::testing
