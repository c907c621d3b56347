#include "view/MapImageLoader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/RegularFile.h"

namespace maputil {
namespace {

// A file read is kept for the next load when it is no larger than this: a map image is a few
// tens of KiB, and a rare large file should not hold its memory afterwards.
constexpr std::size_t kKeptFileBytes = 1 << 20;

// The bytes the file held when it was opened, read once into `buffer`, which keeps its room
// from one load to the next: it is only written, never cleared first. A file that shrinks
// meanwhile reads short, and its decoder refuses it as cut short.
std::optional<std::string_view> ReadImageFile(const std::filesystem::path& file,
                                              std::vector<char>& buffer) {
    auto in = RegularFile::Open(file);
    if (!in || in->Size() > MaxMapImageFileBytes) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(in->Size());
    if (buffer.size() < size) {
        buffer.resize(size);
    }
    std::size_t got = 0;
    while (got < size) {
        const auto read = in->Read(buffer.data() + got, size - got);
        if (!read) {
            return std::nullopt;
        }
        if (*read == 0) {
            break;
        }
        got += *read;
    }
    return std::string_view(buffer.data(), got);
}

std::uint32_t LittleEndianAt(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Qt's BMP reader stops quietly where the pixel data ends and leaves the remaining rows black,
// so the file must hold all the data its header asks for: the rows of an uncompressed image,
// or the stated size of a run-length encoded one.
bool BmpIsWhole(std::string_view bytes) {
    if (bytes.size() < 26) {
        return false;
    }
    const std::uint64_t pixelsAt = LittleEndianAt(bytes, 10, 4);
    const std::uint32_t headerSize = LittleEndianAt(bytes, 14, 4);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint64_t compressedSize = 0;
    if (headerSize == 12) {  // the old OS/2 header: 16-bit sizes, never compressed
        width = LittleEndianAt(bytes, 18, 2);
        height = LittleEndianAt(bytes, 20, 2);
        bitsPerPixel = LittleEndianAt(bytes, 24, 2);
    } else {
        if (bytes.size() < 38) {
            return false;
        }
        width = LittleEndianAt(bytes, 18, 4);
        // Negative for rows stored top-down.
        const auto signedHeight = static_cast<std::int32_t>(LittleEndianAt(bytes, 22, 4));
        height = signedHeight < 0 ? 0 - static_cast<std::int64_t>(signedHeight) : signedHeight;
        bitsPerPixel = LittleEndianAt(bytes, 28, 2);
        compression = LittleEndianAt(bytes, 30, 4);
        compressedSize = LittleEndianAt(bytes, 34, 4);
    }
    constexpr std::uint32_t Rle8 = 1;
    constexpr std::uint32_t Rle4 = 2;
    const std::uint64_t dataSize = compression == Rle8 || compression == Rle4
                                       ? compressedSize
                                       : (width * bitsPerPixel + 31) / 32 * 4 * height;
    return dataSize > 0 && pixelsAt + dataSize <= bytes.size();
}

// Whether LZW data (the sub-blocks' bytes joined) yields `pixels` pixels before its end code
// or its end. Only the length of each code's string is kept, not the string: nothing is
// decoded, and a frame that claims far more pixels than its data holds costs no memory.
bool LzwFillsFrame(std::string_view data, unsigned minimumCodeSize, std::uint64_t pixels) {
    constexpr unsigned kMostCodes = 4096;
    constexpr unsigned kWidestCode = 12;
    if (minimumCodeSize < 1 || minimumCodeSize >= kWidestCode) {
        return false;
    }
    const unsigned clear = 1u << minimumCodeSize;
    const unsigned end = clear + 1;
    std::vector<std::uint16_t> lengths(kMostCodes, 1);  // of each code's string
    unsigned width = minimumCodeSize + 1;
    unsigned next = end + 1;
    bool first = true;  // the first code after a clear adds no string
    unsigned previous = 0;
    std::uint64_t produced = 0;
    std::uint32_t bits = 0;
    unsigned held = 0;
    for (const char byte : data) {
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(byte)) << held;
        held += 8;
        while (held >= width) {
            const unsigned code = bits & ((1u << width) - 1);
            bits >>= width;
            held -= width;
            if (code == clear) {
                width = minimumCodeSize + 1;
                next = end + 1;
                first = true;
                continue;
            }
            if (code == end) {
                return produced >= pixels;
            }
            unsigned length = 1;
            if (first) {
                if (code > clear) {
                    return false;  // no string has this code yet
                }
            } else {
                if (code > next || (code == next && next == kMostCodes)) {
                    return false;
                }
                length = code == next ? lengths[previous] + 1 : lengths[code];
                if (next < kMostCodes) {
                    lengths[next++] = static_cast<std::uint16_t>(lengths[previous] + 1);
                    if (next == (1u << width) && width < kWidestCode) {
                        ++width;
                    }
                }
            }
            first = false;
            previous = code;
            produced += length;
            if (produced >= pixels) {
                return true;
            }
        }
    }
    return false;
}

// Qt's GIF reader shows the first frame even when its data stops short, the rest of it black,
// also when a block end and a trailer follow the cut. The frame is whole when its image data,
// up to the empty sub-block inside the file, holds a pixel for every place of the frame; the
// walk to it only skips the colour tables and the extension blocks before it.
bool GifFirstFrameIsWhole(std::string_view bytes) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto colourTableSize = [](unsigned flags) {
        return flags & 0x80 ? std::size_t{3} << ((flags & 7) + 1) : 0;
    };
    auto skipSubBlocks = [&](std::size_t& i, std::string* data) {
        while (i < bytes.size()) {
            const std::size_t length = at(i++);
            if (length == 0) {
                return true;
            }
            if (data != nullptr && i + length <= bytes.size()) {
                data->append(bytes.substr(i, length));
            }
            i += length;
        }
        return false;
    };
    constexpr std::size_t ScreenDescriptorEnd = 13;
    if (bytes.size() < ScreenDescriptorEnd) {
        return false;
    }
    std::size_t i = ScreenDescriptorEnd + colourTableSize(at(10));
    while (i < bytes.size()) {
        switch (at(i)) {
            case 0x21:  // an extension: its label, then its sub-blocks
                i += 2;
                if (!skipSubBlocks(i, nullptr)) {
                    return false;
                }
                break;
            case 0x2C: {  // the image descriptor, a local colour table, the LZW code size
                if (i + 11 > bytes.size()) {
                    return false;
                }
                const std::uint64_t pixels = std::uint64_t{LittleEndianAt(bytes, i + 5, 2)} *
                                             LittleEndianAt(bytes, i + 7, 2);
                i += 10 + colourTableSize(at(i + 9));
                if (i >= bytes.size()) {
                    return false;
                }
                const unsigned minimumCodeSize = at(i++);
                std::string data;
                return skipSubBlocks(i, &data) && i <= bytes.size() &&
                       LzwFillsFrame(data, minimumCodeSize, pixels);
            }
            default:  // the trailer or anything else before any image
                return false;
        }
    }
    return false;
}

// The formats Qt reads of which a file cut short is known to be refused: Qt's own reader fails
// on it, or a check above tells. For any other format (a mono XBM, or a plugin installed later)
// a shortened file might be shown filled in, so it is not accepted.
bool IsWhole(const QByteArray& format, std::string_view bytes) {
    if (format == "bmp") {
        return BmpIsWhole(bytes);
    }
    if (format == "gif") {
        return GifFirstFrameIsWhole(bytes);
    }
    return format == "png" || format == "ico" || format == "cur" || format == "pbm" ||
           format == "pgm" || format == "ppm" || format == "xpm";
}

std::optional<DecodedMapImage> LoadWithQt(std::string_view bytes) {
    const QByteArray data =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // A device without a file name: the format comes from the content alone.
    QImageReader reader(&buffer);
    QSize header = reader.size();
    // Qt tells a BMP stored top-down by its negative height; the image is as tall.
    if (reader.format() == "bmp" && header.height() < 0) {
        header.setHeight(-header.height());
    }
    if (!header.isValid()) {
        return std::nullopt;  // not an image Qt can read
    }
    if (header != QSize(MapImageSize.width, MapImageSize.height)) {
        return DecodedMapImage{{header.width(), header.height()}, QImage()};
    }
    if (!IsWhole(reader.format(), bytes)) {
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

}  // namespace

std::optional<DecodedMapImage> MapImageLoader::Load(const std::filesystem::path& file) {
    auto loaded = Decode(file);
    if (bytes_.size() > kKeptFileBytes) {
        bytes_ = {};
    }
    return loaded;
}

std::optional<DecodedMapImage> MapImageLoader::Decode(const std::filesystem::path& file) {
    const auto bytes = ReadImageFile(file, bytes_);
    if (!bytes) {
        return std::nullopt;
    }
    if (!LooksLikeJpeg(*bytes)) {
        return LoadWithQt(*bytes);
    }
    const auto size = jpeg_.ReadSize(*bytes);
    if (!size) {
        return std::nullopt;
    }
    if (*size != MapImageSize) {
        return DecodedMapImage{*size, QImage()};
    }
    QImage image = jpeg_.Decode(*bytes, *size);
    if (image.isNull()) {
        return std::nullopt;
    }
    return DecodedMapImage{{image.width(), image.height()}, std::move(image)};
}

}  // namespace maputil
