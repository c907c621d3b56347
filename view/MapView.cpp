#include "view/MapView.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The rows of the frame, in map pixels, grouped into bands this tall. A band with a mark in it
// is repainted from its first marked column to its last: a few rectangles, each of which the
// painter copies row by row, where a clip of a rectangle a mark would make Qt blend the copy
// pixel run by pixel run.
constexpr int kBandRows = 16;

// The quotient of two non-negative numbers by a multiplication with the divisor's inverse,
// whose rounding is off by one at most: a division would cost more than the rest of the loop
// it sits in.
class FastDivision {
  public:
    explicit FastDivision(qsizetype divisor)
        : divisor_(divisor), inverse_(1.0 / static_cast<double>(divisor)) {}
    qsizetype operator()(qsizetype value) const {
        auto quotient = static_cast<qsizetype>(static_cast<double>(value) * inverse_);
        if (quotient * divisor_ > value) {
            --quotient;
        } else if ((quotient + 1) * divisor_ <= value) {
            ++quotient;
        }
        return quotient;
    }

  private:
    qsizetype divisor_;
    double inverse_;
};

}  // namespace

MapComposer::Bands MapComposer::BandsOf(
    const std::vector<RasterOverlaySurface::CoveredPixel>& pixels, const QImage& frame, int scale) {
    const qsizetype stride = frame.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const int bandHeight = kBandRows * scale;
    Bands bands(static_cast<std::size_t>((frame.height() + bandHeight - 1) / bandHeight));
    if (pixels.empty()) {
        return bands;
    }
    std::vector<std::pair<qsizetype, qsizetype>> columns(bands.size(), {stride, -1});
    std::vector<std::uint32_t> bandOfRow(static_cast<std::size_t>(frame.height()));
    for (std::size_t row = 0; row < bandOfRow.size(); ++row) {
        bandOfRow[row] = static_cast<std::uint32_t>(row / static_cast<std::size_t>(bandHeight));
    }
    const FastDivision rowOf(stride);
    // Marks are drawn pixel after pixel along their lines: most pixels share the row of the
    // one before them, or lie in the row next to it.
    qsizetype row = 0;
    qsizetype rowStart = 0;
    std::pair<qsizetype, qsizetype>* band = &columns[0];
    for (const RasterOverlaySurface::CoveredPixel& pixel : pixels) {
        qsizetype x = pixel.offset - rowStart;
        if (x < 0 || x >= stride) {
            if (x >= stride && x < 2 * stride) {
                ++row;
            } else if (x < 0 && x >= -stride) {
                --row;
            } else {
                row = rowOf(pixel.offset);
            }
            rowStart = row * stride;
            x = pixel.offset - rowStart;
            band = &columns[bandOfRow[static_cast<std::size_t>(row)]];
        }
        band->first = std::min(band->first, x);
        band->second = std::max(band->second, x);
    }
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (columns[i].first <= columns[i].second) {
            bands[i] = {static_cast<int>(columns[i].first / scale),
                        static_cast<int>(columns[i].second / scale) + 1};
        }
    }
    return bands;
}

QRegion MapComposer::RegionOf(const Bands& bands, int height) {
    // Each rectangle costs the painter a clip and a draw call, about what copying a few
    // thousand pixels costs: bands next to each other become one rectangle while that adds
    // fewer pixels than that.
    constexpr int kPixelsARectangleIsWorth = 4096;
    QRegion region;
    QRect open;
    int openPixels = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        if (band.first >= band.last) {
            continue;
        }
        const int top = static_cast<int>(i) * kBandRows;
        const QRect rect(QPoint(band.first, top),
                         QPoint(band.last - 1, std::min(top + kBandRows, height) - 1));
        const int pixels = rect.width() * rect.height();
        const QRect joined = open.united(rect);
        if (!open.isNull() &&
            joined.width() * joined.height() - (openPixels + pixels) < kPixelsARectangleIsWorth) {
            open = joined;
            openPixels += pixels;
            continue;
        }
        if (!open.isNull()) {
            region += open;
        }
        open = rect;
        openPixels = pixels;
    }
    if (!open.isNull()) {
        region += open;
    }
    return region;
}

void DrawTransparentMap(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                        const OverlayMarks& marks) {
    if (map.isNull()) {
        frame = QImage();
        return;
    }
    DrawMapWithoutMarks(frame, map, background);
    RasterOverlaySurface(frame, overlayColour).Draw(marks);
}

QRegion MapComposer::Compose(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                             const OverlayMarks& marks, qreal scale) {
    if (map.isNull()) {
        frame = QImage();
        frameKey_ = 0;
        return {};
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
    if (scale != std::round(scale)) {
        marked_.clear();
        return QRegion(0, 0, map.width(), map.height());
    }
    Bands marked = BandsOf(covered_, frame, static_cast<int>(scale));
    if (!holdsThisMap || marked.size() != marked_.size()) {
        marked_ = std::move(marked);
        return QRegion(0, 0, map.width(), map.height());
    }
    // What changed is where the last marks were taken off and where the new ones are.
    Bands changed = marked;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const Band& before = marked_[i];
        if (before.first < before.last) {
            Band& band = changed[i];
            band = band.first < band.last
                       ? Band{std::min(band.first, before.first), std::max(band.last, before.last)}
                       : before;
        }
    }
    marked_ = std::move(marked);
    return RegionOf(changed, map.height());
}

}  // namespace maputil
