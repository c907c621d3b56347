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

// Qt's GIF reader shows the first frame even when its data stops short, the rest of it black.
// The frame is whole when its image data ends with the empty sub-block inside the file; the
// walk to it only skips the colour tables and the extension blocks before it.
bool GifFirstFrameIsWhole(std::string_view bytes) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto colourTableSize = [](unsigned flags) {
        return flags & 0x80 ? std::size_t{3} << ((flags & 7) + 1) : 0;
    };
    auto skipSubBlocks = [&](std::size_t& i) {
        while (i < bytes.size()) {
            const std::size_t length = at(i++);
            if (length == 0) {
                return true;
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
                if (!skipSubBlocks(i)) {
                    return false;
                }
                break;
            case 0x2C:  // the image descriptor, a local colour table, the LZW code size
                if (i + 10 > bytes.size()) {
                    return false;
                }
                i += 10 + colourTableSize(at(i + 9)) + 1;
                return skipSubBlocks(i);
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
    const QSize header = reader.size();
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

std::optional<DecodedMapImage> MapImageLoader::Load(const std::filesystem::path& file,
                                                    QImage into) {
    auto loaded = Decode(file, std::move(into));
    if (bytes_.size() > kKeptFileBytes) {
        bytes_ = {};
    }
    return loaded;
}

std::optional<DecodedMapImage> MapImageLoader::Decode(const std::filesystem::path& file,
                                                      QImage into) {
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
    QImage image = jpeg_.Decode(*bytes, *size, std::move(into));
    if (image.isNull()) {
        return std::nullopt;
    }
    return DecodedMapImage{{image.width(), image.height()}, std::move(image)};
}

}  // namespace maputil
