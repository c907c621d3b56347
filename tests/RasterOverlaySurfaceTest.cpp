#include "view/RasterOverlaySurface.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>

namespace maputil {
namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr Rgb kInk{220, 0, 0};

// The pixels that carry the ink after drawing on a blank image of the given size.
template <typename Draw>
Pixels Inked(int width, int height, Draw draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    RasterOverlaySurface surface(image, kInk);
    draw(surface);
    Pixels inked;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (image.pixel(x, y) == qRgb(kInk.red, kInk.green, kInk.blue)) {
                inked.insert({x, y});
            }
        }
    }
    return inked;
}

Pixels Span(int x0, int x1, int y0, int y1) {  // inclusive
    Pixels pixels;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            pixels.insert({x, y});
        }
    }
    return pixels;
}

Pixels Union(Pixels a, const Pixels& b) {
    a.insert(b.begin(), b.end());
    return a;
}

struct LineCase {
    const char* what;
    PixelPoint from, to;
    Pixels expected;
};

TEST(RasterOverlaySurface, LinesLeaveOutTheirLastPixelAndClip) {
    constexpr auto kFar = std::numeric_limits<std::int32_t>::min();
    const LineCase cases[] = {
        {"down", {5, 2}, {5, 6}, Span(5, 5, 2, 5)},
        {"up", {5, 6}, {5, 2}, Span(5, 5, 3, 6)},
        {"left", {6, 3}, {1, 3}, Span(2, 6, 3, 3)},
        {"diagonal", {0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"steep", {0, 0}, {-2, 4}, {{0, 0}, {-1, 1}, {-1, 2}, {-2, 3}}},
        {"a single point draws nothing", {3, 3}, {3, 3}, {}},
        {"across the border", {-5, 2}, {40, 2}, Span(0, 9, 2, 2)},
        {"from far off the image", {kFar, 7}, {4, 7}, Span(0, 3, 7, 7)},
        {"entirely outside", {-10, -1}, {40, -1}, {}},
    };
    for (const auto& c : cases) {
        Pixels clipped;
        for (const auto& p : c.expected) {
            if (p.first >= 0 && p.first < 10 && p.second >= 0 && p.second < 10) {
                clipped.insert(p);
            }
        }
        EXPECT_EQ(Inked(10, 10, [&](auto& s) { s.DrawLine(c.from, c.to); }), clipped) << c.what;
    }
}

TEST(RasterOverlaySurface, RectanglesLeaveOutTheirRightColumnAndBottomRow) {
    EXPECT_EQ(Inked(10, 10, [](auto& s) { s.DrawRectangle(2, 3, 5, 7); }), Span(2, 4, 3, 6));
    EXPECT_EQ(Inked(10, 10, [](auto& s) { s.DrawRectangle(-1, -2, 2, 2); }), Span(0, 1, 0, 1));
    EXPECT_EQ(Inked(10, 10, [](auto& s) { s.DrawRectangle(8, 8, 12, 12); }), Span(8, 9, 8, 9));
    EXPECT_EQ(Inked(10, 10, [](auto& s) { s.DrawRectangle(4, 4, 4, 9); }), Pixels{});
}

TEST(RasterOverlaySurface, ACrossNearTheCornerIsClippedAtTheBorder) {
    // The arms of a cross at (3, 4): rows -16..23 of column 3, columns -17..22 of row 4.
    const Pixels inked = Inked(10, 10, [](auto& s) {
        s.DrawLine({3, 4 - 20}, {3, 4 + 20});
        s.DrawLine({3 - 20, 4}, {3 + 20, 4});
    });
    EXPECT_EQ(inked, Union(Span(3, 3, 0, 9), Span(0, 9, 4, 4)));
}

}  // namespace
}  // namespace maputil
