#include "view/RasterOverlaySurface.h"

#include <algorithm>
#include <cmath>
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

RasterOverlaySurface::RasterOverlaySurface(QImage& target, Rgb colour)
    : pixels_(reinterpret_cast<QRgb*>(target.bits())),
      rowStride_(target.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
      scale_(target.devicePixelRatio()),
      thickness_(std::max(1, static_cast<int>(std::lround(scale_)))),
      width_(static_cast<int>(std::lround(target.width() / scale_))),
      height_(static_cast<int>(std::lround(target.height() / scale_))),
      deviceWidth_(target.width()),
      deviceHeight_(target.height()),
      colour_(qRgb(colour.red, colour.green, colour.blue)) {}

std::pair<std::int64_t, std::int64_t> RasterOverlaySurface::Across(std::int64_t pixel) const {
    return {DeviceStart(pixel), DeviceStart(pixel) + thickness_};
}

std::int64_t RasterOverlaySurface::DeviceStart(std::int64_t pixel) const {
    if (thickness_ == 1 && scale_ == 1.0) {
        return pixel;
    }
    // Every mark pixel becomes a block of one thickness, centred on where its map pixel lies.
    return static_cast<std::int64_t>(
        std::floor(static_cast<double>(pixel) * scale_ + (scale_ - thickness_) / 2.0));
}

std::pair<std::int64_t, std::int64_t> RasterOverlaySurface::DeviceSpan(std::int64_t pixel) const {
    const auto edge = [this](std::int64_t at) {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(at) * scale_));
    };
    // The block may stand out of the span: a pixel is never thinner than its neighbours.
    const std::int64_t block = DeviceStart(pixel);
    return {std::min(edge(pixel), block), std::max(edge(pixel + 1), block + thickness_)};
}

std::int64_t RasterOverlaySurface::DeviceEdge(std::int64_t edge) const {
    return static_cast<std::int64_t>(std::lround(static_cast<double>(edge) * scale_));
}

void RasterOverlaySurface::Cover(std::int64_t dx, std::int64_t dy, bool faint) {
    if (dx < 0 || dy < 0 || dx >= deviceWidth_ || dy >= deviceHeight_) {
        return;
    }
    const qsizetype offset = static_cast<qsizetype>(dy) * rowStride_ + dx;
    QRgb& pixel = pixels_[offset];
    // A faint mark is the average of the two pixels, byte by byte, without carries between
    // them: half of the map shows through it.
    pixel = faint ? 0xFF000000u | (((pixel & 0x00FEFEFEu) >> 1) + ((colour_ & 0x00FEFEFEu) >> 1))
                  : colour_;
}

void RasterOverlaySurface::CoverBlock(std::pair<std::int64_t, std::int64_t> columns,
                                      std::pair<std::int64_t, std::int64_t> rows) {
    for (std::int64_t dy = rows.first; dy < rows.second; ++dy) {
        for (std::int64_t dx = columns.first; dx < columns.second; ++dx) {
            Cover(dx, dy, false);
        }
    }
}

void RasterOverlaySurface::Draw(const OverlayMarks& marks) {
    DrawGuides(marks);
    DrawShapes(marks);
}

void RasterOverlaySurface::DrawGuides(const OverlayMarks& marks) {
    for (const MarkGuide& guide : marks.guides) {
        DrawGuide(guide);
    }
}

void RasterOverlaySurface::DrawShapes(const OverlayMarks& marks) {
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
    const std::int64_t at = guide.pixel;
    if (at < 0 || at >= (guide.row ? height_ : width_)) {
        return;
    }
    const bool faint = guide.style == GuideStyle::Minor;
    const std::int64_t start = DeviceStart(at);
    const int length = guide.row ? deviceWidth_ : deviceHeight_;
    for (std::int64_t across = start; across < start + thickness_; ++across) {
        for (int along = 0; along < length; ++along) {
            if (guide.row) {
                Cover(along, across, faint);
            } else {
                Cover(across, along, faint);
            }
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
    if (thickness_ != 1 || scale_ != 1.0) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            // The even block of the pixel, and the whole of its device span, so that a
            // neighbour's span at a fractional scale always touches it.
            CoverBlock(Across(x), Across(y));
            CoverBlock(DeviceSpan(x), DeviceSpan(y));
        }
        return;
    }
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<qsizetype>(y) * rowStride_ + x] = colour_;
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
    const std::int64_t across = std::llabs(minor);
    const bool device = thickness_ != 1 || scale_ != 1.0;
    bool touching = false;  // the last step is drawn, on `before` across
    std::pair<std::int64_t, std::int64_t> before{0, 0};
    for (std::int64_t i = first; i < last; ++i) {
        const std::int64_t majorCoord = majorStart + i * majorDirection;
        const std::int64_t minorCoord = minorStart + MinorOffset(i, across, steps) * minorDirection;
        const std::int64_t x = xMajor ? majorCoord : minorCoord;
        const std::int64_t y = xMajor ? minorCoord : majorCoord;
        if (!device) {
            Plot(x, y);
            continue;
        }
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            touching = false;
            continue;
        }
        // Along the line each pixel covers its whole device span, so that the steps touch;
        // across it, the even block, reaching back to the last step's where a step of the
        // minor coordinate would leave a device row between them.
        auto side = Across(minorCoord);
        if (touching && side.first > before.second) {
            side.first = before.second;
        } else if (touching && side.second < before.first) {
            side.second = before.first;
        }
        before = Across(minorCoord);
        touching = true;
        const auto along = DeviceSpan(majorCoord);
        if (xMajor) {
            CoverBlock(along, side);
        } else {
            CoverBlock(side, along);
        }
    }
}

void RasterOverlaySurface::DrawPixels(const std::vector<PixelPoint>& pixels) {
    if (thickness_ != 1 || scale_ != 1.0) {
        for (const PixelPoint& pixel : pixels) {
            Plot(pixel.x, pixel.y);
        }
        return;
    }
    const auto width = static_cast<std::uint64_t>(width_);
    const auto height = static_cast<std::uint64_t>(height_);
    for (const PixelPoint& pixel : pixels) {
        if (static_cast<std::uint64_t>(pixel.x) < width &&
            static_cast<std::uint64_t>(pixel.y) < height) {
            pixels_[static_cast<qsizetype>(pixel.y) * rowStride_ + pixel.x] = colour_;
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
    if (thickness_ != 1 || scale_ != 1.0) {
        // A filled area: its edges where the map's pixel edges fall on the device.
        for (std::int64_t dy = DeviceEdge(y0); dy < DeviceEdge(y1); ++dy) {
            for (std::int64_t dx = DeviceEdge(x0); dx < DeviceEdge(x1); ++dx) {
                Cover(dx, dy, false);
            }
        }
        return;
    }
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    for (int y = y0; y < y1; ++y) {
        QRgb* row = pixels_ + y * rowStride_;
        std::fill(row + x0, row + x1, colour_);
    }
}

}  // namespace maputil
