#include "view/JpegDecoder.h"

#include <turbojpeg.h>

#include <QSysInfo>
#include <utility>

namespace maputil {
namespace {

// Format_RGB32 is one native 32-bit word 0xffRRGGBB per pixel, so its byte order follows the
// machine's. libjpeg-turbo fills the unused byte with 0xFF, as the format wants.
constexpr TJPF NativeRgb32 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;

const unsigned char* Bytes(std::string_view jpeg) {
    return reinterpret_cast<const unsigned char*>(jpeg.data());
}

}  // namespace

bool LooksLikeJpeg(std::string_view bytes) {
    return bytes.starts_with("\xFF\xD8\xFF");
}

JpegDecoder::JpegDecoder() : handle_(tjInitDecompress()) {}

JpegDecoder::~JpegDecoder() {
    if (handle_ != nullptr) {
        tjDestroy(handle_);
    }
}

std::optional<ImageSize> JpegDecoder::ReadSize(std::string_view jpeg) {
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (handle_ == nullptr ||
        tjDecompressHeader3(handle_, Bytes(jpeg), jpeg.size(), &width, &height, &subsampling,
                            &colourspace) != 0 ||
        width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return ImageSize{width, height};
}

QImage JpegDecoder::Decode(std::string_view jpeg, ImageSize size) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    if (handle_ == nullptr || image.isNull()) {
        return {};
    }
    // A JPEG cut short still decodes, with the missing part filled in, and only a warning
    // ("Premature end of JPEG file", or a marker met inside the scan data) tells. Stopping at
    // the first warning refuses such a file without decoding the rest.
    if (tjDecompress2(handle_, Bytes(jpeg), jpeg.size(), image.bits(), size.width,
                      static_cast<int>(image.bytesPerLine()), size.height, NativeRgb32,
                      TJFLAG_STOPONWARNING) != 0) {
        return {};
    }
    return image;
}

}  // namespace maputil
