#include "view/RasterOverlaySurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace maputil {
namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr Rgb kInk{220, 0, 0};

// The pixels of the image that carry the ink.
Pixels InkedPixels(const QImage& image) {
    Pixels inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(kInk.red, kInk.green, kInk.blue)) {
                inked.insert({x, y});
            }
        }
    }
    return inked;
}

// The pixels that carry the ink after drawing on a blank image of the given size.
template <typename Draw>
Pixels Inked(int width, int height, Draw draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    RasterOverlaySurface surface(image, kInk);
    draw(surface);
    return InkedPixels(image);
}

// The pixels of the line on an image of that size by the rule it is drawn by, worked out for
// each step on its own: the minor coordinate is i * minor / steps rounded to the nearest pixel,
// halves away from the start; the last pixel is left out, and the rest is clipped at the border.
Pixels LinePixels(PixelPoint from, PixelPoint to, int width, int height) {
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = static_cast<long long>(to.y) - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long steps = std::llabs(xMajor ? dx : dy);
    const long long across = std::llabs(xMajor ? dy : dx);
    const int majorDirection = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorDirection = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const long long majorStart = xMajor ? from.x : from.y;
    const long long size = xMajor ? width : height;
    Pixels pixels;
    for (long long major = 0; major < size && steps > 0; ++major) {
        const long long i = (major - majorStart) * majorDirection;
        if (i < 0 || i >= steps) {
            continue;
        }
        __extension__ using Wide = __int128;
        const long long offset =
            static_cast<long long>((Wide{2} * i * across + steps) / (Wide{2} * steps));
        const long long minor = (xMajor ? from.y : from.x) + offset * minorDirection;
        const long long x = xMajor ? major : minor;
        const long long y = xMajor ? minor : major;
        if (x >= 0 && y >= 0 && x < width && y < height) {
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return pixels;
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
        {"steep, out through the right edge",
         {8, 0},
         {12, 8},
         {{8, 0}, {9, 1}, {9, 2}, {10, 3}, {10, 4}, {11, 5}, {11, 6}, {12, 7}}},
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

// Random lines on small images of random sizes, some from far off them, follow the rule too.
TEST(RasterOverlaySurface, RandomLinesFollowTheRule) {
    std::mt19937 random(20261220);
    const auto between = [&](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    const auto coordinate = [&](int size) {
        switch (between(0, 3)) {
            case 0:
                return between(-8, size + 8);
            case 1:
                return between(-1000, 1000);
            case 2:
                return between(-(1 << 30), 1 << 30);
            default:
                return between(0, size - 1);
        }
    };
    for (int trial = 0; trial < 5000; ++trial) {
        const int width = between(1, 40);
        const int height = between(1, 30);
        const PixelPoint from{coordinate(width), coordinate(height)};
        const PixelPoint to{coordinate(width), coordinate(height)};

        const Pixels expected = LinePixels(from, to, width, height);
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setPixel(x, y, qRgb(x, y, 7));
            }
        }
        RasterOverlaySurface(image, kInk).DrawLine(from, to);
        ASSERT_EQ(InkedPixels(image), expected)
            << "from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ") on "
            << width << " x " << height;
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

namespace maputil {
namespace {

// A pin's ring: the midpoint circle round its centre, clipped, and nothing for a centre far
// off the image.
TEST(RasterOverlaySurface, ARingIsOnePixelRoundItsCentreAndClips) {
    const auto ring = [](PixelPoint centre) {
        return Inked(20, 20, [&](RasterOverlaySurface& s) {
            OverlayMarks marks;
            marks.rings.push_back({centre, 4});
            s.Draw(marks);
        });
    };
    // Radius 4: the offsets (4, 0), (4, 1), (3, 2) and (3, 3) in each of the eight octants.
    Pixels expected;
    for (const auto& [dx, dy] :
         {std::pair{4, 0}, std::pair{4, 1}, std::pair{3, 2}, std::pair{3, 3}}) {
        for (const int sx : {-1, 1}) {
            for (const int sy : {-1, 1}) {
                expected.insert({10 + sx * dx, 10 + sy * dy});
                expected.insert({10 + sx * dy, 10 + sy * dx});
            }
        }
    }
    EXPECT_EQ(ring({10, 10}), expected);
    EXPECT_EQ(
        ring({-2, 10}),
        (Pixels{{0, 7}, {0, 13}, {1, 7}, {1, 8}, {1, 12}, {1, 13}, {2, 9}, {2, 10}, {2, 11}}));
    constexpr auto kFar = std::numeric_limits<std::int32_t>::min();
    EXPECT_TRUE(ring({kFar, kFar}).empty());
}

// A major graticule line is a full row or column in the ink; a minor one lets half of the
// map show through; one off the image draws nothing.
TEST(RasterOverlaySurface, GuidesAreFullRowsAndColumnsTheMinorOnesFaint) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 200));
    OverlayMarks marks;
    marks.guides = {{true, 2, GuideStyle::Major, {}},
                    {false, 5, GuideStyle::Minor, {}},
                    {false, std::numeric_limits<std::int32_t>::min(), GuideStyle::Major, {}}};
    RasterOverlaySurface(image, kInk).Draw(marks);
    const QRgb ink = qRgb(kInk.red, kInk.green, kInk.blue);
    const QRgb faint = qRgb(kInk.red / 2, 0, 100);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QRgb expected = y == 2 ? ink : x == 5 ? faint : qRgb(0, 0, 200);
            EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// Every line follows the rule it is drawn by (LinePixels): lines in every direction, short and
// long, and from far off the image.
TEST(RasterOverlaySurface, LinesFollowTheRoundingRuleInEveryDirection) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 40;
    std::vector<std::pair<PixelPoint, PixelPoint>> lines;
    for (int dx = -70; dx <= 70; dx += 3) {
        for (int dy = -45; dy <= 45; dy += 4) {
            lines.push_back({{20, 15}, {20 + dx, 15 + dy}});
            lines.push_back({{-30, 50}, {-30 + 3 * dx, 50 + 3 * dy}});
        }
    }
    lines.push_back({{-1'000'000, -999'999}, {1'000'000, 1'000'001}});
    lines.push_back({{std::numeric_limits<std::int32_t>::min(), 7},
                     {std::numeric_limits<std::int32_t>::max(), 31}});
    for (const auto& [from, to] : lines) {
        const Pixels expected = LinePixels(from, to, kWidth, kHeight);
        EXPECT_EQ(Inked(kWidth, kHeight,
                        [&, f = from, t = to](RasterOverlaySurface& s) { s.DrawLine(f, t); }),
                  expected)
            << from.x << "," << from.y << " to " << to.x << "," << to.y;
        // At twice the resolution, each of those map pixels is a block of 2 x 2, and no
        // other pixel is inked.
        QImage doubled(2 * kWidth, 2 * kHeight, QImage::Format_RGB32);
        doubled.fill(Qt::white);
        doubled.setDevicePixelRatio(2.0);
        RasterOverlaySurface(doubled, kInk).DrawLine(from, to);
        Pixels blocks;
        int inked = 0;
        for (int y = 0; y < doubled.height(); ++y) {
            for (int x = 0; x < doubled.width(); ++x) {
                if (doubled.pixel(x, y) != qRgb(255, 255, 255)) {
                    blocks.insert({x / 2, y / 2});
                    ++inked;
                }
            }
        }
        EXPECT_EQ(blocks, expected)
            << "at 2x, " << from.x << "," << from.y << " to " << to.x << "," << to.y;
        EXPECT_EQ(inked, 4 * static_cast<int>(expected.size()));
    }
}

}  // namespace
}  // namespace maputil
