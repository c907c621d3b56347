#include "shell/MapWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "shell/ToolDialog.h"
#include "support/TestImages.h"

namespace maputil {
namespace {

struct LabelCase {
    const char* name;
    const char* text;
    MapCorner corner;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

// The window's font, or Liberation Sans that many pixels tall, where its kerning against a
// space is a whole pixel and more.
QFont LabelFont(int pixels) {
    QFont font(QString::fromLatin1(DialogFontFamily));
    font.setPixelSize(pixels == 0 ? DialogFontPixels : pixels);
    return font;
}

std::string FontName(int pixels) {
    return pixels == 0 ? std::string("WindowFont") : "Large" + std::to_string(pixels);
}

// A new frame for the widget: its size at the scale given, filled with one colour.
QImage FrameOf(const QWidget& widget, qreal scale, QColor colour) {
    QImage frame(widget.size() * scale, QImage::Format_RGB32);
    frame.setDevicePixelRatio(scale);
    frame.fill(colour);
    return frame;
}

class MapWidgetLabel : public ::testing::TestWithParam<std::tuple<LabelCase, int>> {};

// The label as QPainter::drawText draws it, centred in a box of its text's measured size, on
// the frame as it is. Run at 1x here, and at 1.5x and 2x by ctest (QT_SCALE_FACTOR).
TEST_P(MapWidgetLabel, LooksAsDrawTextInItsMeasuredBox) {
    const LabelCase& c = std::get<0>(GetParam());
    MapWidget widget;
    widget.setFont(LabelFont(std::get<1>(GetParam())));
    {
        QImage frame = FrameOf(widget, widget.devicePixelRatio(), QColor(10, 60, 120));
        QPainter(&frame).fillRect(0, 0, 300, 146, QColor(200, 180, 90));
        widget.SetFrame(frame);
    }
    widget.show();
    const QImage bare = widget.grab().toImage();

    const QString text = QString::fromUtf8(c.text);
    widget.SetLabel(text, c.corner);
    const QImage shown = widget.grab().toImage();

    QImage expected = bare;
    {
        QPainter painter(&expected);
        painter.setFont(widget.font());
        const QSize box = widget.fontMetrics().size(Qt::TextSingleLine, text) + QSize(6, 6);
        const bool left = c.corner == MapCorner::TopLeft || c.corner == MapCorner::BottomLeft;
        const bool top = c.corner == MapCorner::TopLeft || c.corner == MapCorner::TopRight;
        const QRect rect(QPoint(left ? 4 : widget.width() - 4 - box.width(),
                                top ? 4 : widget.height() - 4 - box.height()),
                         box);
        painter.fillRect(rect, QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, text);
    }
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(testing::ComparePixels(shown, expected).count, 0) << c.name;
    EXPECT_NE(shown, bare) << "no label drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MapWidgetLabel,
    ::testing::Combine(
        ::testing::Values(
            LabelCase{"ZeroPoint", "Zero 317, 146 · 1.7639 × 1.6222 px/°", MapCorner::BottomLeft},
            LabelCase{"Hover", "12.5054° E  41.8901° N  (339, 78)", MapCorner::TopRight},
            LabelCase{"OddWidth", "W 1", MapCorner::BottomRight},
            LabelCase{"Kerning", "AVAWAY To. Ta. LT", MapCorner::TopLeft},
            LabelCase{"TrailingSpace", "pin 1: 0.4 px ", MapCorner::BottomLeft},
            LabelCase{"Tab", "a\tb", MapCorner::TopLeft},
            // Liberation Sans kerns "A", "L", "P", "T" and "Y" against a space after.
            LabelCase{"KernedBeforeASpace", "LA PA  TY 1", MapCorner::BottomLeft},
            // Armenian comes from another font, whose ascent is not the window's.
            LabelCase{"AnotherFontsAscent", "zero \u0531\u0562 1", MapCorner::TopLeft},
            // A space after a word of another script is shaped with that word, apart from the
            // Latin letter after it, which Liberation Sans would kern against it.
            LabelCase{"ScriptsMeetAtASpace", "\u0416 A \u03a9 Y", MapCorner::BottomRight},
            // Wider than the map, from a right corner: the text begins left of the widget, and
            // its words right of that edge are placed as the whole text places them.
            LabelCase{"WiderThanTheMap",
                      "zero 317, 146  ratio 1.7639 x 1.6222 px   zero 317, 146  ratio 1.7639 x "
                      "1.6222 px   zero 317, 146  ratio 1.7639 x 1.6222 px   zero 317, 146  "
                      "ratio 1.7639 x 1.6222 px",
                      MapCorner::BottomRight}),
        ::testing::Values(0, 24)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + FontName(std::get<1>(info.param));
    });

// Each frame given is shown whole, and no frame shows the background: what the window holds
// afterwards is a paint afresh, with the label over it. Run at 1x here, and at 1.5x and 2x by
// ctest (QT_SCALE_FACTOR).
TEST(MapWidgetFrame, ShowsEachFrameWhole) {
    QWidget window;
    auto* widget = new MapWidget(&window);
    widget->move(7, 5);
    window.resize(widget->size() + QSize(14, 10));
    const qreal scale = window.devicePixelRatio();
    QImage blocks = FrameOf(*widget, scale, QColor(10, 60, 120));
    QPainter(&blocks).fillRect(QRect(0, 270, 40, 22), QColor(90, 0, 90));  // under the label
    const QImage frames[] = {FrameOf(*widget, scale, QColor(10, 60, 120)), blocks, QImage(),
                             FrameOf(*widget, scale, QColor(200, 180, 90))};
    widget->SetLabel(QStringLiteral("zero 317, 146"), MapCorner::BottomLeft);
    window.show();
    QApplication::processEvents();
    for (const QImage& frame : frames) {
        widget->SetFrame(frame);
        QApplication::processEvents();
        EXPECT_TRUE(testing::HoldsAFreshPaint(window));
    }
}

// A new label paints its box afresh and takes the last one off. Whatever the change, what the
// window holds afterwards is a paint afresh: digits of one width, a kerned pair ("11" in
// Liberation Sans), a longer and a shorter number, another corner, a word that moves; in the
// window's font, and in a large slanted one whose glyphs reach past their advances. Run at 1x
// here, and at 1.5x and 2x by ctest.
class MapWidgetLabelChange : public ::testing::TestWithParam<int> {};

TEST_P(MapWidgetLabelChange, LeavesWhatAWholePaintGives) {
    QWidget window;
    auto* widget = new MapWidget(&window);
    QFont font = LabelFont(GetParam());
    font.setItalic(GetParam() != 0);
    widget->setFont(font);
    window.resize(widget->size());
    const qreal scale = window.devicePixelRatio();
    {
        QImage frame = FrameOf(*widget, scale, Qt::white);
        QPainter painter(&frame);
        // Stripes under the label, so that a pixel left from the last label shows.
        for (int x = 0; x < widget->width(); x += 3) {
            painter.fillRect(x, 0, 2, widget->height(), QColor(30 + x % 200, 90, 160));
        }
        painter.end();
        widget->SetFrame(frame);
    }
    struct Step {
        const char* name;
        const char* text;
        MapCorner corner;
    };
    const Step steps[] = {
        {"first", "zero 3475, 146   ratio 1.7639", MapCorner::BottomLeft},
        {"a digit", "zero 3485, 146   ratio 1.7639", MapCorner::BottomLeft},
        {"another", "zero 3495, 146   ratio 1.7639", MapCorner::BottomLeft},
        {"a kerned pair", "zero 3115, 146   ratio 1.7639", MapCorner::BottomLeft},
        {"two digits", "zero 3445, 199   ratio 1.7639", MapCorner::BottomLeft},
        {"the first and the last", "Zero 3445, 199   ratio 1.7630", MapCorner::BottomLeft},
        {"longer", "Zero 34450, 199   ratio 1.7630", MapCorner::BottomLeft},
        {"shorter", "Zero 345, 199   ratio 1.7630", MapCorner::BottomLeft},
        {"a narrower digit", "Zero 315, 199   ratio 1.7630", MapCorner::BottomLeft},
        {"another corner", "Zero 345, 199   ratio 1.7630", MapCorner::TopRight},
        {"a digit there", "Zero 365, 199   ratio 1.7630", MapCorner::TopRight},
        // Letters of one advance whose ink reaches past it: "f" to the right, "j" to the left.
        {"letters", "Zero 365, 199   ratio 1.7630 at ia", MapCorner::TopRight},
        {"one reaching right", "Zero 365, 199   ratio 1.7630 af ia", MapCorner::TopRight},
        {"one reaching left", "Zero 365, 199   ratio 1.7630 af ja", MapCorner::TopRight},
        {"the left one back", "Zero 365, 199   ratio 1.7630 af ia", MapCorner::TopRight},
        {"the right one back", "Zero 365, 199   ratio 1.7630 at ia", MapCorner::TopRight},
        // A word that keeps its text but moves, while the box and the text's place stay.
        {"before a word that moves", "Zero 3 at 44   ratio", MapCorner::TopRight},
        {"a word moved", "Zero 33 at 4   ratio", MapCorner::TopRight},
        {"none", "", MapCorner::TopRight},
    };
    window.show();
    QApplication::processEvents();
    for (const Step& step : steps) {
        widget->SetLabel(QString::fromUtf8(step.text), step.corner);
        QApplication::processEvents();
        EXPECT_TRUE(testing::HoldsAFreshPaint(window)) << "after " << step.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, MapWidgetLabelChange, ::testing::Values(0, 30),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("WindowFont")
                                                    : std::string("LargeSlanted");
                         });

}  // namespace
}  // namespace maputil
