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

// The frame's rows, in map pixels, go in bands this tall. Where marks changed, a band is
// repainted from its first changed column to its last: a few rectangles, each of which the
// painter copies row by row. A rectangle for every mark would give a clip of many rectangles,
// under which Qt blends the copy run by run.
constexpr int kBandRows = 16;

}  // namespace

// Bounds, not pixels: a superset of what RasterOverlaySurface draws for each mark, found from
// the mark alone, at a cost that grows with the bands a mark crosses rather than its pixels.
MapComposer::Bands MapComposer::BandsOf(const OverlayMarks& marks, int width, int height) {
    Bands bands(static_cast<std::size_t>((height + kBandRows - 1) / kBandRows));
    if (bands.empty() || width <= 0) {
        return bands;
    }
    const auto add = [&](std::int64_t band, std::int64_t first, std::int64_t last) {
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, width - 1);
        if (first > last) {
            return;
        }
        Band& at = bands[static_cast<std::size_t>(band)];
        at = at.United(Band{static_cast<int>(first), static_cast<int>(last) + 1});
    };
    const auto bandsOfRows = [&](std::int64_t top, std::int64_t bottom) {  // rows [top, bottom]
        return std::pair{std::max<std::int64_t>(top, 0) / kBandRows,
                         std::min<std::int64_t>(bottom, height - 1) / kBandRows};
    };
    const auto addRect = [&](std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) {  // inclusive
        if (top > bottom || bottom < 0 || top >= height) {
            return;
        }
        const auto [firstBand, lastBand] = bandsOfRows(top, bottom);
        for (std::int64_t band = firstBand; band <= lastBand; ++band) {
            add(band, left, right);
        }
    };
    for (const MarkGuide& guide : marks.guides) {
        if (guide.row) {
            addRect(0, guide.pixel, width - 1, guide.pixel);
        } else {
            addRect(guide.pixel, 0, guide.pixel, height - 1);
        }
    }
    for (const MarkBox& box : marks.boxes) {
        addRect(std::min(box.left, box.right), std::min(box.top, box.bottom),
                std::int64_t{std::max(box.left, box.right)} - 1,
                std::int64_t{std::max(box.top, box.bottom)} - 1);
    }
    for (const MarkRing& ring : marks.rings) {
        const std::int64_t radius = std::abs(std::int64_t{ring.radius});
        addRect(ring.centre.x - radius, ring.centre.y - radius, ring.centre.x + radius,
                ring.centre.y + radius);
    }
    for (const MarkLine& line : marks.lines) {
        // A line's pixels in a band's rows lie where the ideal line runs between the heights
        // half a pixel above and below those rows, its minor coordinate rounded; one pixel
        // more each side covers the rounding of this arithmetic.
        const double x0 = line.from.x;
        const double y0 = line.from.y;
        const double x1 = line.to.x;
        const double y1 = line.to.y;
        const auto [firstBand, lastBand] =
            bandsOfRows(std::min(line.from.y, line.to.y), std::max(line.from.y, line.to.y));
        for (std::int64_t band = firstBand; band <= lastBand; ++band) {
            const double top =
                std::max(static_cast<double>(band * kBandRows) - 0.5, std::min(y0, y1));
            const double bottom = std::min(
                static_cast<double>(std::min<std::int64_t>((band + 1) * kBandRows, height)) - 0.5,
                std::max(y0, y1));
            double left = std::min(x0, x1);
            double right = std::max(x0, x1);
            if (y0 != y1) {
                const double atTop = x0 + (top - y0) * (x1 - x0) / (y1 - y0);
                const double atBottom = x0 + (bottom - y0) * (x1 - x0) / (y1 - y0);
                left = std::max(left, std::min(atTop, atBottom));
                right = std::min(right, std::max(atTop, atBottom));
            }
            add(band, static_cast<std::int64_t>(std::floor(std::max(left, -1.0) - 1.0)),
                static_cast<std::int64_t>(
                    std::ceil(std::min(right, static_cast<double>(width)) + 1.0)));
        }
    }
    return bands;
}

QRegion MapComposer::RegionOf(const Bands& bands, int height) {
    // Each rectangle costs the painter a clip and a draw call, about what copying a few
    // thousand pixels costs: the next band with marks joins the rectangle above it while the
    // pixels the join adds, gaps included, are fewer than that.
    constexpr int kPixelsARectangleIsWorth = 4096;
    QRegion region;
    QRect open;
    int openPixels = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        if (band.Empty()) {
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

QImage KeyedMap(const QImage& map, QRgb background, QImage into) {
    if (map.isNull()) {
        return QImage();
    }
    DrawMapWithoutMarks(into, map, background);
    return into;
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

void MapComposer::Offer(QImage keyed, const QImage& map, QRgb background) {
    offered_ = std::move(keyed);
    offeredMap_ = map.cacheKey();
    offeredBackground_ = background;
}

QRegion MapComposer::Compose(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                             const OverlayMarks& marks, qreal scale) {
    // An offer serves this composition or none.
    QImage offered = std::move(offered_);
    offered_ = QImage();
    if (map.isNull()) {
        frame = QImage();
        frameKey_ = 0;
        return {};
    }
    const bool holdsThisMap = !frame.isNull() && frame.cacheKey() == frameKey_ &&
                              map.cacheKey() == mapKey_ && background == background_ &&
                              scale == scale_;
    const bool takesOffer = !offered.isNull() && offeredMap_ == map.cacheKey() &&
                            offeredBackground_ == background && offered.size() == map.size() &&
                            offered.format() == QImage::Format_RGB32;
    if (holdsThisMap) {
        RasterOverlaySurface::Uncover(frame, covered_);
    } else if (scale == 1.0) {
        if (takesOffer) {
            frame = std::move(offered);
        } else {
            DrawMapWithoutMarks(frame, map, background);
        }
    } else {
        // On a high-density screen the map is scaled once, with its key pixels already
        // replaced, and each frame starts from that.
        if (scaled_.isNull() || map.cacheKey() != mapKey_ || background != background_ ||
            scale != scale_) {
            const QImage keyed = takesOffer ? std::move(offered) : KeyedMap(map, background);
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
    Bands marked = BandsOf(marks, map.width(), map.height());
    if (!holdsThisMap || marked.size() != marked_.size()) {
        marked_ = std::move(marked);
        return QRegion(0, 0, map.width(), map.height());
    }
    // What changed is where the last marks were taken off and where the new ones are.
    Bands changed = marked;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        changed[i] = changed[i].United(marked_[i]);
    }
    marked_ = std::move(marked);
    return RegionOf(changed, map.height());
}

}  // namespace maputil
