#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <deque>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "support/CaseName.h"
#include "view/MapDecorations.h"
#include "view/RasterOverlaySurface.h"

namespace maputil {
namespace {

constexpr Rgb kInk{220, 0, 0};
constexpr QRgb kInkPixel = 0xFF'DC0000;
constexpr int kWidth = 160;
constexpr int kHeight = 100;

struct MarkCase {
    const char* what;
    OverlayMarks marks;
    std::vector<Loupe> loupes;

    friend void PrintTo(const MarkCase& mark, std::ostream* out) { *out << mark.what; }
};

OverlayMarks Cross(PixelPoint at) {
    OverlayMarks marks;
    AddCross(marks, at);
    return marks;
}

OverlayMarks Route(PixelPoint from, PixelPoint to) {
    OverlayMarks marks;
    AddRoute(marks, from, to);
    return marks;
}

OverlayMarks Graticule(std::int32_t row, std::int32_t column) {
    OverlayMarks marks;
    marks.guides = {{true, row, GuideStyle::Major, {}}, {false, column, GuideStyle::Major, {}}};
    return marks;
}

OverlayMarks Pin(PixelPoint pin, PixelPoint cross) {
    OverlayMarks marks;
    marks.rings.push_back({pin, 4});
    marks.lines.push_back({pin, cross});
    return marks;
}

const MarkCase kMarks[] = {
    {"cross", Cross({70, 50}), {}},
    {"shallow route", Route({10, 20}, {150, 33}), {}},
    {"steep route", Route({40, 5}, {61, 95}), {}},
    {"pin", Pin({30, 60}, {75, 41}), {}},
    {"graticule", Graticule(37, 81), {}},
    {"loupe frame", {}, {{{0, 0, 10, 10}, {20, 15, 60, 55}}}},
};

// The marks drawn on a white frame of the map's size at that device pixel ratio.
QImage Drawn(const MarkCase& mark, double scale) {
    QImage frame(static_cast<int>(std::lround(kWidth * scale)),
                 static_cast<int>(std::lround(kHeight * scale)), QImage::Format_RGB32);
    frame.fill(Qt::white);
    frame.setDevicePixelRatio(scale);
    RasterOverlaySurface(frame, kInk).Draw(mark.marks);
    DrawMapDecorations(frame, {}, mark.loupes, kInk);
    return frame;
}

struct Ink {
    int parts = 0;  // of 8-connected ink
    QRect bounds;
};

Ink InkOf(const QImage& image) {
    std::set<std::pair<int, int>> left;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kInkPixel) {
                left.insert({x, y});
            }
        }
    }
    Ink ink;
    while (!left.empty()) {
        ++ink.parts;
        std::deque<std::pair<int, int>> next{*left.begin()};
        left.erase(left.begin());
        while (!next.empty()) {
            const auto [x, y] = next.front();
            next.pop_front();
            ink.bounds |= QRect(x, y, 1, 1);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (left.erase({x + dx, y + dy}) != 0) {
                        next.push_back({x + dx, y + dy});
                    }
                }
            }
        }
    }
    return ink;
}

class MarksAtScale : public ::testing::TestWithParam<MarkCase> {};

// At a fractional scale every mark is as whole as at 1: one stretch of ink, no hole along it,
// from the device pixel where its first map pixel starts to where its last one ends. Ink
// that reaches across in one piece is at least one device pixel wide all along.
TEST_P(MarksAtScale, AreWholeAtFractionalScales) {
    const Ink atOne = InkOf(Drawn(GetParam(), 1.0));
    for (const double scale : {1.25, 1.4, 1.5, 1.75}) {
        SCOPED_TRACE(scale);
        const Ink ink = InkOf(Drawn(GetParam(), scale));
        EXPECT_EQ(ink.parts, atOne.parts);
        const auto device = [scale](int edge) { return static_cast<int>(edge * scale); };
        const QRect& map = atOne.bounds;
        EXPECT_LE(std::abs(ink.bounds.left() - device(map.left())), 1);
        EXPECT_LE(std::abs(ink.bounds.top() - device(map.top())), 1);
        EXPECT_LE(std::abs(ink.bounds.right() + 1 - device(map.right() + 1)), 1);
        EXPECT_LE(std::abs(ink.bounds.bottom() + 1 - device(map.bottom() + 1)), 1);
    }
}

// At 2 each map pixel of the marks is the 2 x 2 block it always was; the loupes' frame is the
// line Qt's painter always drew there.
TEST_P(MarksAtScale, AtTwoAreWhatTheyWere) {
    const QImage atOne = Drawn(GetParam(), 1.0);
    QImage expected = atOne.scaled(atOne.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    expected.setDevicePixelRatio(2.0);
    for (const Loupe& loupe : GetParam().loupes) {
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setPen(QColor(kInkPixel));
        const MarkBox& box = loupe.target;
        painter.drawRect(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1))
                             .adjusted(-1, -1, 0, 0));
    }
    EXPECT_EQ(Drawn(GetParam(), 2.0), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MarksAtScale, ::testing::ValuesIn(kMarks), testing::CaseName{});

}  // namespace
}  // namespace maputil
