/*
 * Builds pictures for tests, turns them into file bytes, and compares what a window holds with
 * what it would paint. Formats that Qt writes are encoded through a buffer in memory. The two GIF
 * encoders share GifIndices for the palette and GifFile for the container, and differ only in the
 * LZW codes they make in between. HoldsAFreshPaint joins BackingStoreImage and ComparePixels; it
 * returns a mismatch as a failed assertion, while an image that cannot be encoded throws.
 */
#include "support/TestImages.h"

#include <QBackingStore>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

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
    // A failed encoding throws before the file is touched, so no partial image is left behind.
    if (!image.save(&buffer, format, 95)) {
        throw std::runtime_error("cannot save " + file.string());
    }
    TempFolder::WriteTo(
        file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString ToQString(const std::filesystem::path& file) {
    return QFile::decodeName(file.string().c_str());
}

std::string ImageBytes(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) {
        throw std::runtime_error(std::string("cannot encode as ") + format);
    }
    return bytes.toStdString();
}

namespace {

// The image's colours as indices into a palette of at most 128.
std::vector<int> GifIndices(const QImage& image, std::vector<QRgb>& palette) {
    // The palette fills in order of first appearance, so the top-left pixel is index 0. Colours
    // are compared as whole QRgb values, alpha included; the 129th different one throws.
    constexpr std::size_t Colours = 128;
    std::vector<int> indices;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            std::size_t index = 0;
            while (index < palette.size() && palette[index] != colour) {
                ++index;
            }
            if (index == palette.size()) {
                if (palette.size() == Colours) {
                    throw std::runtime_error("too many colours for a GIF of the tests");
                }
                palette.push_back(colour);
            }
            indices.push_back(static_cast<int>(index));
        }
    }
    // GifFile's header promises 128 entries, so a shorter palette is padded; no index points at
    // the padding.
    palette.resize(Colours);
    return indices;
}

// A GIF file of one frame filling the screen, with a global table of 128 colours and the
// given LZW data (minimum code size 7).
std::string GifFile(const QImage& image, const std::vector<QRgb>& palette,
                    const std::string& data) {
    std::string gif = "GIF89a";
    // GIF stores 16-bit numbers low byte first: 635 is 0x027B and goes out as 7B 02.
    auto add16 = [&gif](int value) {
        gif += static_cast<char>(value & 0xFF);
        gif += static_cast<char>(value >> 8);
    };
    add16(image.width());
    add16(image.height());
    gif += '\xF6';  // a global table of 128 colours
    // Background index and pixel aspect ratio, both zero. A plain "\0" literal would append
    // nothing, hence the counted string.
    gif += std::string(2, '\0');
    for (const QRgb colour : palette) {
        gif += static_cast<char>(qRed(colour));
        gif += static_cast<char>(qGreen(colour));
        gif += static_cast<char>(qBlue(colour));
    }
    // The image descriptor: a frame at 0,0 as large as the screen, then a flags byte of zero for
    // no local colour table and no interlacing.
    gif += '\x2C';
    add16(0);
    add16(0);
    add16(image.width());
    add16(image.height());
    gif += '\0';
    gif += '\x07';  // the minimum code size
    // The data travels in blocks of at most 255 bytes, each led by its length, because the length
    // has one byte. 600 bytes become blocks of 255, 255 and 90; the zero length after the loop
    // ends them.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += '\0';
    gif += '\x3B';
    return gif;
}

}  // namespace

std::string GifBytes(const QImage& image) {
    // With a minimum code size of 7, every code is 8 bits wide as long as the code table stays
    // below 256 entries; a clear code every 100 pixels keeps it there.
    constexpr char Clear = '\x80';
    constexpr char End = '\x81';
    std::vector<QRgb> palette;
    std::string codes;
    const std::vector<int> indices = GifIndices(image, palette);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The first code after a clear adds no table entry, so 100 pixels add 99, from 130 to 228,
        // and the width never reaches 9 bits. The first pass also gives the leading clear code.
        if (i % 100 == 0) {
            codes += Clear;
        }
        codes += static_cast<char>(indices[i]);
    }
    codes += End;
    return GifFile(image, palette, codes);
}

std::string CompressedGifBytes(const QImage& image) {
    constexpr int MinimumCodeSize = 7;
    constexpr int Clear = 1 << MinimumCodeSize;
    constexpr int End = Clear + 1;
    constexpr int MostCodes = 4096;
    std::vector<QRgb> palette;
    const std::vector<int> indices = GifIndices(image, palette);
    std::string data;
    std::uint32_t bits = 0;
    int held = 0;
    int size = MinimumCodeSize + 1;
    // Packs codes lowest bit first and writes whole bytes as they fill. At most 7 bits stay held
    // between calls, so with a 12-bit code 19 are in use. A 9-bit code 256 put into an empty store
    // writes one zero byte and leaves a single 1 bit held.
    auto put = [&](int code) {
        bits |= static_cast<std::uint32_t>(code) << held;
        held += size;
        for (; held >= 8; held -= 8, bits >>= 8) {
            data += static_cast<char>(bits & 0xFF);
        }
    };
    std::map<std::pair<int, int>, int> table;  // (code, next index) -> code of both
    int next = End + 1;
    put(Clear);
    // The image needs at least one pixel. prefix is the code of the longest run matched so far and
    // not yet written: four pixels of index 0 give clear, 0, 130, 0, end, where 130 stands for the
    // pair 0, 0.
    int prefix = indices.front();
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const auto known = table.find({prefix, indices[i]});
        if (known != table.end()) {
            prefix = known->second;
            continue;
        }
        put(prefix);
        table[{prefix, indices[i]}] = next++;
        // The reader adds each entry one code later: it widens its codes one code later too.
        if (next > (1 << size) && size < 12) {
            // Adding entry 256 makes next 257, above 1 << 8, so the following codes take 9 bits.
            // 12 bits is the widest GIF allows.
            ++size;
        }
        // Entry 4095 is the last that 12 bits can name. The clear code goes out before size drops
        // back to 8, since the reader narrows only after reading it.
        if (next == MostCodes) {
            put(Clear);
            table.clear();
            next = End + 1;
            size = MinimumCodeSize + 1;
        }
        prefix = indices[i];
    }
    put(prefix);
    put(End);
    if (held > 0) {
        // The last bits still need a byte of their own; its unused high bits are zero.
        data += static_cast<char>(bits & 0xFF);
    }
    return GifFile(image, palette, data);
}

PixelDifference ComparePixels(const QImage& a, const QImage& b) {
    PixelDifference difference;
    // Walks a's size, so b must be at least as large. The count rises only at a differing pixel,
    // and first is set when it was still zero.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && difference.count++ == 0) {
                difference.first = {x, y};
            }
        }
    }
    return difference;
}

QImage BackingStoreImage(QWidget& window) {
    QPaintDevice* store = window.backingStore()->paintDevice();
    // The cast below is valid only for an image store, so the type is checked first.
    if (store->devType() != QInternal::Image) {
        throw std::runtime_error("the backing store is not an image on this platform");
    }
    return static_cast<QImage*>(store)->convertToFormat(QImage::Format_RGB32).copy();
}

::testing::AssertionResult HoldsAFreshPaint(QWidget& window) {
    // Taken before the grab, so that it holds only what earlier updates painted. The grab is
    // converted to the same format, or equal colours could compare as different.
    const QImage held = BackingStoreImage(window);
    const QImage afresh = window.grab().toImage().convertToFormat(held.format());
    if (held.size() != afresh.size()) {
        return ::testing::AssertionFailure()
               << "the backing store has another size than the window";
    }
    const PixelDifference difference = ComparePixels(held, afresh);
    if (difference.count != 0) {
        return ::testing::AssertionFailure() << difference.count << " pixels differ, first at "
                                             << difference.first.x() << "," << difference.first.y();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace maputil::testing
