#include "view/MapView.h"

#include <cstring>

#include "view/RasterOverlaySurface.h"

namespace maputil {
namespace {

// The hot loop of every paint. Written without a branch over plain arrays, so that the
// compiler vectorises it; where the platform picks a function's variant at load time, ones are
// made for processors with 256- and 512-bit vectors too.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void ReplaceKeyPixelsInRows(const QRgb* __restrict in, qsizetype inStride, QRgb* __restrict out,
                            qsizetype outStride, int width, int height, QRgb background) {
    for (int y = 0; y < height; ++y) {
        const QRgb* row = in + y * inStride;
        QRgb* target = out + y * outStride;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = row[x];
            target[x] = (pixel & 0x00FFFFFFu) == TransparentKey ? background : pixel;
        }
    }
}

// Both images are 32-bit RGB of one size.
void ReplaceKeyPixels(const QImage& source, QImage& frame, QRgb background) {
    constexpr auto kPixel = static_cast<qsizetype>(sizeof(QRgb));
    ReplaceKeyPixelsInRows(reinterpret_cast<const QRgb*>(source.constBits()),
                           source.bytesPerLine() / kPixel, reinterpret_cast<QRgb*>(frame.bits()),
                           frame.bytesPerLine() / kPixel, source.width(), source.height(),
                           background);
}

// The map with its key pixels replaced, into the frame: its pixels reused where they can be.
void DrawMapWithoutMarks(QImage& frame, const QImage& map, QRgb background) {
    const QImage source =
        map.format() == QImage::Format_RGB32 ? map : map.convertToFormat(QImage::Format_RGB32);
    if (frame.size() != source.size() || frame.format() != QImage::Format_RGB32) {
        frame = QImage(source.size(), QImage::Format_RGB32);
    }
    ReplaceKeyPixels(source, frame, background | 0xFF000000u);
}

}  // namespace

void DrawTransparentMap(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                        const OverlayMarks& marks) {
    if (map.isNull()) {
        frame = QImage();
        return;
    }
    DrawMapWithoutMarks(frame, map, background);
    RasterOverlaySurface(frame, overlayColour).Draw(marks);
}

void MapComposer::Compose(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                          const OverlayMarks& marks, qreal scale) {
    if (map.isNull()) {
        frame = QImage();
        frameKey_ = 0;
        return;
    }
    const bool holdsThisMap = !frame.isNull() && frame.cacheKey() == frameKey_ &&
                              map.cacheKey() == mapKey_ && background == background_ &&
                              scale == scale_;
    if (holdsThisMap) {
        RasterOverlaySurface::Uncover(frame, covered_);
    } else if (scale == 1.0) {
        DrawMapWithoutMarks(frame, map, background);
    } else {
        // On a high-density screen the map is scaled once, with its key pixels already
        // replaced, and each frame starts from that.
        if (scaled_.isNull() || map.cacheKey() != mapKey_ || background != background_ ||
            scale != scale_) {
            QImage keyed;
            DrawMapWithoutMarks(keyed, map, background);
            scaled_ = keyed
                          .scaled(qRound(map.width() * scale), qRound(map.height() * scale),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        }
        if (frame.size() != scaled_.size() || frame.format() != QImage::Format_RGB32) {
            frame = QImage(scaled_.size(), QImage::Format_RGB32);
        }
        std::memcpy(frame.bits(), scaled_.constBits(),
                    static_cast<std::size_t>(frame.sizeInBytes()));
    }
    frame.setDevicePixelRatio(scale);
    covered_.clear();
    RasterOverlaySurface(frame, overlayColour, &covered_).Draw(marks);
    frameKey_ = frame.cacheKey();  // after the last write: each one moves the key on
    mapKey_ = map.cacheKey();
    background_ = background;
    scale_ = scale;
}

}  // namespace maputil
