#include "view/MapComposer.h"
#include "view/MapImageLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "support/TempFolder.h"
#include "support/TestImages.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::CompressedGifBytes;
using testing::GifBytes;
using testing::ImageBytes;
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

std::function<void(const fs::path&)> Write(std::string bytes) {
    return [bytes](const fs::path& file) { testing::TempFolder::WriteTo(file, bytes); };
}

std::string FirstHalf(const std::string& bytes) {
    return bytes.substr(0, bytes.size() / 2);
}

struct LoadCase {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::optional<ImageSize> size;  // nullopt: does not load
    bool decoded;
    const char* name = "Europe.jpg";
};

// The load runs on a thread of its own, so that a hang fails the run with the case's name
// instead of stalling it. A hung thread cannot be stopped, so the run ends there.
std::optional<DecodedMapImage> LoadWithin(std::chrono::seconds limit, const fs::path& file,
                                          const char* what) {
    auto load = std::make_shared<std::packaged_task<std::optional<DecodedMapImage>()>>(
        [file] { return MapImageLoader().Load(file); });
    auto result = load->get_future();
    std::thread([load] { (*load)(); }).detach();
    if (result.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << what << ": no answer within " << limit.count() << " s";
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    return result.get();
}

// Each case in a fresh folder, checked for what the map view gets: nothing (the user is told
// the image cannot be loaded), a size only (refused for its size), or the decoded map.
void ExpectLoads(const std::vector<LoadCase>& cases) {
    for (const auto& c : cases) {
        testing::TempFolder folder;
        const fs::path file = folder / c.name;
        c.make(file);
        const auto loaded = LoadWithin(std::chrono::seconds(10), file, c.what);
        if (!c.size) {
            EXPECT_FALSE(loaded.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(loaded.has_value()) << c.what;
        EXPECT_EQ(loaded->size, *c.size) << c.what;
        const QImage& image = loaded->image;
        EXPECT_EQ(!image.isNull(), c.decoded) << c.what;
        if (c.decoded) {
            EXPECT_EQ(image.format(), QImage::Format_RGB32) << c.what;
            // The word as stored, with its unused byte as the format wants it.
            const QRgb stored = reinterpret_cast<const QRgb*>(image.constScanLine(100))[300];
            EXPECT_EQ(qAlpha(stored), 255) << c.what;
            EXPECT_NEAR(qRed(stored), 200, 3) << c.what;
            EXPECT_NEAR(qBlue(stored), 50, 3) << c.what;
        }
    }
}

const QImage& Map() {
    static const QImage map = SolidImage(635, 292, QColor(200, 100, 50), 100, Qt::darkGreen);
    return map;
}

TEST(MapImageLoader, LoadsWhatItCanReadAndRefusesTheRest) {
    const QImage& map = Map();
    const std::string jpeg = JpegBytes(map).toStdString();
    ExpectLoads({
        {"a map-sized JPEG", [&](const fs::path& f) { SaveImage(map, f, "JPG"); },
         ImageSize{635, 292}, true},
        {"a PNG named .jpg", [&](const fs::path& f) { SaveImage(map, f, "PNG"); },
         ImageSize{635, 292}, true},
        {"a BMP named .jpg", Write(ImageBytes(map, "BMP")), ImageSize{635, 292}, true},
        {"a GIF named .jpg", Write(GifBytes(map)), ImageSize{635, 292}, true},
        {"636 x 292", [](const fs::path& f) { SaveImage(SolidImage(636, 292, Qt::red), f, "JPG"); },
         ImageSize{636, 292}, false},
        {"635 x 293", [](const fs::path& f) { SaveImage(SolidImage(635, 293, Qt::red), f, "JPG"); },
         ImageSize{635, 293}, false},
        {"a header of 30000 x 30000", Write(JpegClaiming(30000, 30000)), ImageSize{30000, 30000},
         false},
        {"an empty file", Write(""), std::nullopt, false},
        {"a truncated JPEG", Write(jpeg.substr(0, jpeg.size() / 3)), std::nullopt, false},
        {"text", Write("LongitudeZeroInPixel=317\n"), std::nullopt, false},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, std::nullopt, false},
        {"nothing", [](const fs::path&) {}, std::nullopt, false},
    });
}

TEST(MapImageLoader, ReadsOnlyTheNamedRegularFileAndAnswersAtOnce) {
    const std::string jpeg = JpegBytes(Map()).toStdString();
    const std::string bmp = ImageBytes(Map(), "BMP");
    auto withBmpBeside = [&](std::function<void(const fs::path&)> make) {
        return [=](const fs::path& f) {
            make(f);
            testing::TempFolder::WriteTo(f.string() + ".bmp", bmp);
        };
    };
    auto jpegSizedTo = [&](std::uintmax_t size) {
        return [=](const fs::path& f) {
            testing::TempFolder::WriteTo(f, jpeg);
            fs::resize_file(f, size);  // sparse: costs no disk
        };
    };
    ExpectLoads({
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, std::nullopt,
         false},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         std::nullopt, false},
        {"a link to /dev/urandom", [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); },
         std::nullopt, false},
        {"a JPEG in a file one byte over 64 MiB", jpegSizedTo(MaxMapImageFileBytes + 1),
         std::nullopt, false},
        {"a JPEG in a sparse 20 GiB file", jpegSizedTo(std::uintmax_t{20} << 30), std::nullopt,
         false},
        {"missing, with a .jpg.bmp beside it", withBmpBeside([](const fs::path&) {}), std::nullopt,
         false},
        {"a folder, with a .jpg.bmp beside it",
         withBmpBeside([](const fs::path& f) { fs::create_directory(f); }), std::nullopt, false},
        {"a name that is not UTF-8", Write(jpeg), ImageSize{635, 292}, true, "Caf\xe9.jpg"},
        {"another name that is not UTF-8", Write(jpeg), ImageSize{635, 292}, true, "D\xff\xfe.jpg"},
    });
}

TEST(MapImageLoader, RefusesAnImageCutShortWhateverItsFormat) {
    const std::string jpeg = JpegBytes(Map()).toStdString();
    const std::string bmp = ImageBytes(Map(), "BMP");
    ExpectLoads({
        {"half a GIF", Write(FirstHalf(GifBytes(Map()))), std::nullopt, false},
        {"a GIF without its last pixels",
         Write(GifBytes(Map()).substr(0, GifBytes(Map()).size() - 10)), std::nullopt, false},
        {"half a BMP", Write(FirstHalf(bmp)), std::nullopt, false},
        {"a BMP without its last byte", Write(bmp.substr(0, bmp.size() - 1)), std::nullopt, false},
        {"half an XBM, which Qt shows filled in",
         Write(FirstHalf(ImageBytes(Map().convertToFormat(QImage::Format_Mono), "XBM"))),
         std::nullopt, false},
        {"half a PNG", Write(FirstHalf(ImageBytes(Map(), "PNG"))), std::nullopt, false},
        {"half a JPEG", Write(FirstHalf(jpeg)), std::nullopt, false},
        {"half a JPEG with an end-of-image marker appended", Write(FirstHalf(jpeg) + "\xFF\xD9"),
         std::nullopt, false},
        {"a JPEG followed by bytes holding markers",
         Write(jpeg + "\xFF\xDA\x00\x08trailing\xFF\xD9\xFF\xDA"), ImageSize{635, 292}, true},
    });
}

// The GIF's header and colour table, and the first half of the sub-blocks of its image data,
// then closed by an empty block and the trailer as if whole.
std::string GifCutInHalf(const std::string& gif) {
    constexpr std::size_t DataAt = 13 + 3 * 128 + 10 + 1;  // past the LZW code size
    std::vector<std::size_t> blocks;
    for (std::size_t at = DataAt; gif[at] != 0; at += 1 + static_cast<unsigned char>(gif[at])) {
        blocks.push_back(at);
    }
    return gif.substr(0, blocks[blocks.size() / 2]) + std::string("\0\x3B", 2);
}

// The same GIF with a frame of another size, and only `data` for its pixels.
std::string GifFrameOf(const std::string& gif, int width, int height, const std::string& data) {
    constexpr std::size_t DescriptorAt = 13 + 3 * 128;
    std::string bytes = gif.substr(0, DescriptorAt + 10 + 1);
    bytes[DescriptorAt + 5] = static_cast<char>(width & 0xFF);
    bytes[DescriptorAt + 6] = static_cast<char>(width >> 8);
    bytes[DescriptorAt + 7] = static_cast<char>(height & 0xFF);
    bytes[DescriptorAt + 8] = static_cast<char>(height >> 8);
    bytes += static_cast<char>(data.size());
    bytes += data;
    return bytes + std::string("\0\x3B", 2);
}

// The BMP with its rows stored top-down, as its negative height says.
std::string TopDownBmp(std::string bmp) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bmp[i]); };
    const std::size_t pixelsAt = at(10) | at(11) << 8 | at(12) << 16;
    const int width = at(18) | at(19) << 8;
    const int height = at(22) | at(23) << 8;
    const int bitsPerPixel = at(28);
    const std::size_t stride = (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
    std::string flipped = bmp.substr(0, pixelsAt);
    for (int row = height - 1; row >= 0; --row) {
        flipped += bmp.substr(pixelsAt + row * stride, stride);
    }
    const std::uint32_t negative = static_cast<std::uint32_t>(-height);
    for (int i = 0; i < 4; ++i) {
        flipped[22 + i] = static_cast<char>((negative >> (8 * i)) & 0xFF);
    }
    return flipped;
}

// A GIF frame is whole only when its data gives every pixel of it, whatever blocks close it;
// a BMP stored top-down is as good as one stored bottom-up.
TEST(MapImageLoader, RefusesAGifFrameItsDataDoesNotFillAndLoadsATopDownBmp) {
    const std::string gif = CompressedGifBytes(Map());
    ExpectLoads({
        {"a compressed GIF", Write(gif), ImageSize{635, 292}, true},
        {"a GIF cut short, with a block end and a trailer appended",
         Write(GifCutInHalf(GifBytes(Map()))), std::nullopt, false},
        {"a compressed GIF cut short, with a block end and a trailer appended",
         Write(GifCutInHalf(gif)), std::nullopt, false},
        {"a frame of 30000 x 30000 with 2 data bytes",
         Write(GifFrameOf(gif, 30000, 30000, std::string("\x80\x01", 2))), std::nullopt, false},
        {"a top-down BMP", Write(TopDownBmp(ImageBytes(Map(), "BMP"))), ImageSize{635, 292}, true},
    });
    testing::TempFolder folder;
    testing::TempFolder::WriteTo(folder / "Europe.jpg", TopDownBmp(ImageBytes(Map(), "BMP")));
    const auto loaded = MapImageLoader().Load(folder / "Europe.jpg");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(QColor(loaded->image.pixel(10, 10)), QColor(Qt::darkGreen)) << "the rows' order";
}

// One loader keeps the room of the file it read for the next: a shorter file read after a
// longer one is still only what it holds, and is refused when cut short.
TEST(MapImageLoader, EachLoadReadsOnlyItsOwnFile) {
    const std::string jpeg = JpegBytes(Map()).toStdString();
    const std::string bmp = ImageBytes(Map(), "BMP");
    struct Step {
        const char* what;
        std::string bytes;
        bool loads;
    };
    const Step steps[] = {
        {"a JPEG", jpeg, true},
        {"half of it, after it", FirstHalf(jpeg), false},
        {"a BMP", bmp, true},
        {"the BMP without its last byte, after it", bmp.substr(0, bmp.size() - 1), false},
        {"the JPEG again", jpeg, true},
    };
    testing::TempFolder folder;
    const fs::path file = folder / "Europe.jpg";
    MapImageLoader images;
    for (const Step& step : steps) {
        testing::TempFolder::WriteTo(file, step.bytes);
        const auto loaded = images.Load(file);
        EXPECT_EQ(loaded.has_value() && !loaded->image.isNull(), step.loads) << step.what;
    }
}

}  // namespace
}  // namespace maputil
