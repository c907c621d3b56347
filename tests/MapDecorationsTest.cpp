#include "view/MapDecorations.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

namespace maputil {
namespace {

constexpr QRgb kPaper = 0xFF'FFFFFF;

bool InkIn(const QImage& frame, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (frame.pixel(x, y) != kPaper) {
                return true;
            }
        }
    }
    return false;
}

// A degree label takes its edge of the map, or the opposite one where the label box, a loupe
// or a cross's arm is in the way, or none where both are.
TEST(MapDecorations, DegreeLabelsStayClearOfTheLabelBoxTheLoupesAndTheCrosses) {
    const MarkGuide parallel{true, 100, GuideStyle::Major, ToolText::Verbatim("30\u00b0N")};
    const MarkGuide meridian{false, 300, GuideStyle::Major, ToolText::Verbatim("0\u00b0")};
    // Where each guide's degrees may go: its own edge, then the opposite one.
    const QRect left(0, 86, 40, 16), right(595, 86, 40, 16);
    const QRect bottom(300, 276, 30, 16), top(300, 0, 30, 16);
    const MarkBox labelBox{0, 80, 200, 110};
    const std::array<MarkBox, 2> arms = CrossArms({20, 95});
    // Far from every edge, so that its inset is blank paper; its frame falls outside `left`.
    const Loupe loupe{{400, 150, 431, 181}, {0, 70, 124, 194}};
    struct Case {
        const char* what;
        MarkGuide guide;
        std::vector<MarkBox> keepClear;
        std::vector<Loupe> loupes;
        std::optional<bool> atOwnEdge;  // nothing: not drawn
    };
    const Case cases[] = {
        {"a parallel at the left edge", parallel, {}, {}, true},
        {"off the label box", parallel, {labelBox}, {}, false},
        {"off a loupe", parallel, {}, {loupe}, false},
        {"off a cross's arm", parallel, {arms[0]}, {}, false},
        {"nowhere, both edges taken", parallel, {labelBox, {560, 80, 635, 110}}, {}, std::nullopt},
        {"a meridian at the bottom", meridian, {arms[1]}, {}, true},
        {"a meridian off the label box", meridian, {{250, 260, 400, 292}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage frame(635, 292, QImage::Format_RGB32);
        frame.fill(kPaper);
        DrawMapDecorations(frame, {c.guide}, c.loupes, Rgb{0, 0, 0}, c.keepClear);
        const QRect own = c.guide.row ? left : bottom;
        const QRect other = c.guide.row ? right : top;
        EXPECT_EQ(InkIn(frame, own), c.atOwnEdge == true);
        EXPECT_EQ(InkIn(frame, other), c.atOwnEdge == false);
    }
}

}  // namespace
}  // namespace maputil
