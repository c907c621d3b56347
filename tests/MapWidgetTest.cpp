#include "shell/MapWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <string>

#include "support/TestImages.h"

namespace maputil {
namespace {

struct LabelCase {
    const char* name;
    const char* text;
    MapCorner corner;
};

class MapWidgetLabel : public ::testing::TestWithParam<LabelCase> {};

// The label as QPainter::drawText draws it, centred in a box of its text's measured size, on
// the frame as it is. Run at 1x here, and at 1.5x and 2x by ctest (QT_SCALE_FACTOR).
TEST_P(MapWidgetLabel, LooksAsDrawTextInItsMeasuredBox) {
    const LabelCase& c = GetParam();
    MapWidget widget;
    widget.UpdateFrame([&](QImage& frame) {
        const qreal scale = widget.devicePixelRatio();
        frame = QImage(widget.size() * scale, QImage::Format_RGB32);
        frame.setDevicePixelRatio(scale);
        QPainter painter(&frame);
        painter.fillRect(0, 0, 635, 292, QColor(10, 60, 120));
        painter.fillRect(0, 0, 300, 146, QColor(200, 180, 90));
    });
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
    ::testing::Values(LabelCase{"ZeroPoint", "Zero 317, 146 · 1.7639 × 1.6222 px/°",
                                MapCorner::BottomLeft},
                      LabelCase{"Hover", "12.5054° E  41.8901° N  (339, 78)", MapCorner::TopRight},
                      LabelCase{"OddWidth", "W 1", MapCorner::BottomRight},
                      LabelCase{"Kerning", "AVAWAY To. Ta. LT", MapCorner::TopLeft},
                      LabelCase{"TrailingSpace", "pin 1: 0.4 px ", MapCorner::BottomLeft},
                      LabelCase{"Tab", "a\tb", MapCorner::TopLeft}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace maputil
