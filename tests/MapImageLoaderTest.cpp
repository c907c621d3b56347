#include "view/MapImageLoader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/TempFolder.h"
#include "support/TestImages.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::SaveImage;
using testing::SolidImage;

QByteArray JpegBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// A real JPEG whose frame header claims another size; the picture data stays small.
std::string JpegClaiming(int width, int height) {
    QByteArray bytes = JpegBytes(SolidImage(16, 16, Qt::blue));
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height & 0xFF);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width & 0xFF);
    return bytes.toStdString();
}

struct LoadCase {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::optional<ImageSize> size;  // nullopt: does not load
    bool decoded;
};

TEST(MapImageLoader, LoadsWhatItCanReadAndRefusesTheRest) {
    const QImage map = SolidImage(635, 292, QColor(200, 100, 50));
    const std::string jpeg = JpegBytes(map).toStdString();
    auto write = [](std::string bytes) {
        return [bytes](const fs::path& file) { testing::TempFolder::WriteTo(file, bytes); };
    };
    const LoadCase cases[] = {
        {"a map-sized JPEG", [&](const fs::path& f) { SaveImage(map, f, "JPG"); },
         ImageSize{635, 292}, true},
        {"a PNG named .jpg", [&](const fs::path& f) { SaveImage(map, f, "PNG"); },
         ImageSize{635, 292}, true},
        {"636 x 292", [](const fs::path& f) { SaveImage(SolidImage(636, 292, Qt::red), f, "JPG"); },
         ImageSize{636, 292}, false},
        {"635 x 293", [](const fs::path& f) { SaveImage(SolidImage(635, 293, Qt::red), f, "JPG"); },
         ImageSize{635, 293}, false},
        {"a header of 30000 x 30000", write(JpegClaiming(30000, 30000)), ImageSize{30000, 30000},
         false},
        {"an empty file", write(""), std::nullopt, false},
        {"a truncated JPEG", write(jpeg.substr(0, jpeg.size() / 3)), std::nullopt, false},
        {"text", write("LongitudeZeroInPixel=317\n"), std::nullopt, false},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, std::nullopt, false},
        {"nothing", [](const fs::path&) {}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        const fs::path file = folder / "Europe.jpg";
        c.make(file);
        const auto loaded = LoadMapImage(file);
        if (!c.size) {
            EXPECT_EQ(loaded, std::nullopt) << c.what;
            continue;
        }
        ASSERT_NE(loaded, std::nullopt) << c.what;
        EXPECT_EQ(loaded->size, *c.size) << c.what;
        const QImage& image = loaded->image;
        EXPECT_EQ(!image.isNull(), c.decoded) << c.what;
        if (c.decoded) {
            EXPECT_EQ(image.format(), QImage::Format_RGB32) << c.what;
            EXPECT_NEAR(qRed(image.pixel(300, 100)), 200, 3) << c.what;
        }
    }
}

}  // namespace
}  // namespace maputil
