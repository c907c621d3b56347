/*
 * Records which tiles of 16 by 8 map pixels may hold marks, and gives them back as a region. Add
 * turns each guide, box and ring into one bounding rectangle and a line into a chain of small
 * ones; AddRect flags the tiles these touch. Flags are only ever set, so successive Add calls
 * accumulate and Region returns their union. A tile may be flagged although nothing is drawn in
 * it.
 */
#include "view/MarkedArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace maputil {
namespace {

constexpr int kTileWidth = 16;  // wide tiles: a row of them paints as long spans
constexpr int kTileHeight = 8;
// A mark pixel is drawn at its map pixel, and on a screen of fractional ratio as a block that
// may reach into the next map pixel; lines also round their minor coordinate.
constexpr long long kMargin = 2;
// Lines are covered by the bounding boxes of pieces of this many steps.
constexpr long long kPiece = 16;

}  // namespace

// Tile counts round up so that a partial tile at the right or bottom edge is kept: a width of 100
// gives (100 + 15) / 16 = 7 columns. A negative size gives no tiles.
MarkedArea::MarkedArea(QSize map)
    : map_(map),
      columns_((std::max(0, map.width()) + kTileWidth - 1) / kTileWidth),
      rows_((std::max(0, map.height()) + kTileHeight - 1) / kTileHeight),
      tiles_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

void MarkedArea::AddRect(long long left, long long top, long long right, long long bottom) {
    // Widened before clipping, so a mark just off the map still flags the edge: pixel -1 becomes 0
    // to 1. A rectangle farther out ends with a low bound above its high one.
    left = std::max<long long>(left - kMargin, 0);
    top = std::max<long long>(top - kMargin, 0);
    right = std::min<long long>(right + kMargin, map_.width() - 1);
    bottom = std::min<long long>(bottom + kMargin, map_.height() - 1);
    if (left > right || top > bottom) {
        return;
    }
    for (long long row = top / kTileHeight; row <= bottom / kTileHeight; ++row) {
        unsigned char* tile = &tiles_[static_cast<std::size_t>(row * columns_)];
        // The end of the fill is exclusive, hence the + 1: pixels 14 to 33 flag tiles 0, 1 and 2.
        std::fill(tile + left / kTileWidth, tile + right / kTileWidth + 1, 1);
    }
}

void MarkedArea::AddLine(const MarkLine& line) {
    const long long dx = static_cast<long long>(line.to.x) - line.from.x;
    const long long dy = static_cast<long long>(line.to.y) - line.from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long steps = std::llabs(xMajor ? dx : dy);
    if (steps == 0) {
        return;
    }
    const long long majorStart = xMajor ? line.from.x : line.from.y;
    const long long minorStart = xMajor ? line.from.y : line.from.x;
    const int direction = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const double slope = static_cast<double>(xMajor ? dy : dx) / static_cast<double>(steps);
    const long long majorSize = xMajor ? map_.width() : map_.height();
    // Only the steps that land on the map, as the surface draws them.
    long long first = 0;
    long long last = steps;
    if (direction > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorSize - majorStart);
    } else {
        // Going backwards from 105 on a map 100 wide, the first step is 105 - 100 + 1 = 6, which
        // lands on pixel 99.
        first = std::max(first, majorStart - majorSize + 1);
        last = std::min(last, majorStart + 1);
    }
    // One box around a long diagonal would flag everything between its ends; short pieces keep to
    // the tiles near the line.
    for (long long from = first; from < last; from += kPiece) {
        const long long to = std::min(from + kPiece, last) - 1;  // inclusive
        const long long majorA = majorStart + from * direction;
        const long long majorB = majorStart + to * direction;
        const double minorA = static_cast<double>(minorStart) + slope * static_cast<double>(from);
        const double minorB = static_cast<double>(minorStart) + slope * static_cast<double>(to);
        // Rounded outwards, so the box holds the drawn pixel whichever way the surface rounds it.
        const long long minorLow = static_cast<long long>(std::floor(std::min(minorA, minorB)));
        const long long minorHigh = static_cast<long long>(std::ceil(std::max(minorA, minorB)));
        const long long majorLow = std::min(majorA, majorB);
        const long long majorHigh = std::max(majorA, majorB);
        if (xMajor) {
            AddRect(majorLow, minorLow, majorHigh, minorHigh);
        } else {
            AddRect(minorLow, majorLow, minorHigh, majorHigh);
        }
    }
}

void MarkedArea::Add(const OverlayMarks& marks) {
    for (const MarkGuide& guide : marks.guides) {
        if (guide.row) {
            AddRect(0, guide.pixel, map_.width() - 1, guide.pixel);
        } else {
            AddRect(guide.pixel, 0, guide.pixel, map_.height() - 1);
        }
    }
    for (const MarkLine& line : marks.lines) {
        AddLine(line);
    }
    for (const MarkBox& box : marks.boxes) {
        // The corners may come in either order.
        AddRect(std::min(box.left, box.right), std::min(box.top, box.bottom),
                std::max(box.left, box.right), std::max(box.top, box.bottom));
    }
    for (const MarkRing& ring : marks.rings) {
        // Widened to 64 bits first, as the magnitude of the lowest 32-bit value does not fit in
        // 32. The ring's whole square is flagged, its inside too.
        const long long r = std::llabs(static_cast<long long>(ring.radius));
        AddRect(ring.centre.x - r, ring.centre.y - r, ring.centre.x + r, ring.centre.y + r);
    }
}

QRegion MarkedArea::Region() const {
    std::vector<QRect> rects;
    for (int row = 0; row < rows_; ++row) {
        const unsigned char* tile = &tiles_[static_cast<std::size_t>(row) * columns_];
        const int top = row * kTileHeight;
        // The last row of tiles may be cut short: a map 20 high has a third row of 4 pixels.
        const int height = std::min(kTileHeight, map_.height() - top);
        for (int column = 0; column < columns_;) {
            if (tile[column] == 0) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns_ && tile[column] != 0) {
                ++column;
            }
            const int left = start * kTileWidth;
            const int right = std::min(column * kTileWidth, map_.width());
            rects.emplace_back(left, top, right - left, height);
        }
    }
    QRegion region;
    // One band of equal height a row of tiles, sorted, none abutting another: as setRects asks.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace maputil
