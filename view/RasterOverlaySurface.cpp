#include "view/RasterOverlaySurface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace maputil {
namespace {

// round(i * minor / steps), halves rounded up, for 0 <= i, minor and 0 < steps; i * minor may
// pass 64 bits for a line between pixels far off the image.
std::int64_t MinorOffset(std::int64_t i, std::int64_t minor, std::int64_t steps) {
    constexpr std::int64_t kSmall = std::int64_t{1} << 30;  // i <= steps, so no overflow below
    if (steps < kSmall && minor < kSmall) {
        return (2 * i * minor + steps) / (2 * steps);
    }
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = __int128;
    const Wide twice = Wide{2} * i * minor + steps;
    return static_cast<std::int64_t>(twice / (Wide{2} * steps));
#else
    return static_cast<std::int64_t>((2.0L * static_cast<long double>(i) * minor + steps) /
                                     (2.0L * steps));
#endif
}

// The range of steps i in [0, steps) for which start + i * direction lies in [0, size).
std::pair<std::int64_t, std::int64_t> StepsInside(std::int64_t start, int direction,
                                                  std::int64_t steps, std::int64_t size) {
    std::int64_t first = 0;
    std::int64_t last = steps;  // exclusive
    if (direction > 0) {
        first = std::max<std::int64_t>(first, -start);
        last = std::min<std::int64_t>(last, size - start);
    } else {
        first = std::max<std::int64_t>(first, start - size + 1);
        last = std::min<std::int64_t>(last, start + 1);
    }
    return {first, last};
}

}  // namespace

RasterOverlaySurface::RasterOverlaySurface(QImage& target, Rgb colour,
                                           std::vector<CoveredPixel>* covered)
    : pixels_(reinterpret_cast<QRgb*>(target.bits())),
      rowStride_(target.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
      width_(target.width()),
      height_(target.height()),
      colour_(qRgb(colour.red, colour.green, colour.blue)),
      covered_(covered) {}

void RasterOverlaySurface::Uncover(QImage& target, const std::vector<CoveredPixel>& covered) {
    if (covered.empty()) {
        return;
    }
    auto* pixels = reinterpret_cast<QRgb*>(target.bits());
    for (auto pixel = covered.rbegin(); pixel != covered.rend(); ++pixel) {
        pixels[pixel->offset] = pixel->was;
    }
}

void RasterOverlaySurface::Draw(const OverlayMarks& marks) {
    for (const MarkGuide& guide : marks.guides) {
        DrawGuide(guide);
    }
    for (const MarkLine& line : marks.lines) {
        DrawLine(line.from, line.to);
    }
    for (const MarkBox& box : marks.boxes) {
        DrawRectangle(box.left, box.top, box.right, box.bottom);
    }
    for (const MarkRing& ring : marks.rings) {
        DrawRing(ring.centre, ring.radius);
    }
}

void RasterOverlaySurface::DrawGuide(const MarkGuide& guide) {
    const int length = guide.row ? width_ : height_;
    // A minor line lets half of the map show through it.
    const QRgb faint = colour_ & 0x00FFFFFFu;
    for (int i = 0; i < length; ++i) {
        const std::int64_t x = guide.row ? i : guide.pixel;
        const std::int64_t y = guide.row ? guide.pixel : i;
        if (guide.style == GuideStyle::Major) {
            Plot(x, y);
        } else if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            const qsizetype offset = static_cast<qsizetype>(y) * rowStride_ + x;
            QRgb& pixel = pixels_[offset];
            if (covered_ != nullptr) {
                covered_->push_back({offset, pixel});
            }
            // The average of two pixels, byte by byte, without carries between them.
            pixel = 0xFF000000u | (((pixel & 0x00FEFEFEu) >> 1) + ((faint & 0x00FEFEFEu) >> 1));
        }
    }
}

void RasterOverlaySurface::DrawRing(PixelPoint centre, std::int32_t radius) {
    // The midpoint circle: each pixel of the ring once, in its eight octants.
    std::int64_t x = radius;
    std::int64_t y = 0;
    std::int64_t error = 1 - x;
    const std::int64_t cx = centre.x;
    const std::int64_t cy = centre.y;
    while (x >= y) {
        const std::int64_t points[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                                           {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& [dx, dy] : points) {
            Plot(cx + dx, cy + dy);
        }
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

void RasterOverlaySurface::Plot(std::int64_t x, std::int64_t y) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        const qsizetype offset = static_cast<qsizetype>(y) * rowStride_ + x;
        if (covered_ != nullptr) {
            covered_->push_back({offset, pixels_[offset]});
        }
        pixels_[offset] = colour_;
    }
}

void RasterOverlaySurface::DrawLine(PixelPoint from, PixelPoint to) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int64_t steps = std::llabs(major);
    if (steps == 0) {
        return;
    }
    const int majorDirection = major > 0 ? 1 : -1;
    const int minorDirection = minor >= 0 ? 1 : -1;
    const std::int64_t majorStart = xMajor ? from.x : from.y;
    const std::int64_t minorStart = xMajor ? from.y : from.x;
    const std::int64_t majorSize = xMajor ? width_ : height_;

    // Only the steps whose major coordinate lands on the image are visited, so a line between
    // far-off pixels costs no more than one across the image.
    const auto [first, last] = StepsInside(majorStart, majorDirection, steps, majorSize);
    for (std::int64_t i = first; i < last; ++i) {
        const std::int64_t minorOffset = MinorOffset(i, std::llabs(minor), steps);
        const std::int64_t majorCoord = majorStart + i * majorDirection;
        const std::int64_t minorCoord = minorStart + minorOffset * minorDirection;
        if (xMajor) {
            Plot(majorCoord, minorCoord);
        } else {
            Plot(minorCoord, majorCoord);
        }
    }
}

void RasterOverlaySurface::DrawRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                         std::int32_t bottom) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, width_);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, height_);
    for (int y = y0; y < y1; ++y) {
        QRgb* row = pixels_ + y * rowStride_;
        if (covered_ != nullptr) {
            for (int x = x0; x < x1; ++x) {
                covered_->push_back({y * rowStride_ + x, row[x]});
            }
        }
        std::fill(row + x0, row + std::max(x0, x1), colour_);
    }
}

}  // namespace maputil
