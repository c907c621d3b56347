#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "resources/ToolDialogTemplate.h"
#include "shell/DialogUnits.h"
#include "shell/MapWidget.h"
#include "shell/Startup.h"
#include "shell/ToolWindow.h"

namespace maputil {
namespace {

TEST(DialogUnits, ConvertLikeTheEightPointDialogFont) {
    const struct {
        int units, x, y;
    } cases[] = {{0, 0, 0}, {1, 2, 2}, {5, 8, 8}, {16, 24, 26}, {435, 653, 707}, {287, 431, 466}};
    for (const auto& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(DialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
}

class DialogLayout : public ::testing::Test {
  protected:
    ToolWindow window;
    ToolDialog& dialog = window.Dialog();
};

TEST_F(DialogLayout, WindowAndMapViewHaveTheirFixedPlaces) {
    EXPECT_EQ(dialog.size(), QSize(653, 466));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(dialog.windowTitle().startsWith("Vantorra map utility"));
    EXPECT_EQ(dialog.MapView()->geometry(), QRect(8, 8, 635, 292));
    // Nothing but the map view lies in the area above the controls.
    for (const ControlTemplate& control : ToolDialogTemplate().controls) {
        if (control.kind != ControlKind::MapFrame) {
            EXPECT_GE(control.rect.y, 190) << control.id;
            EXPECT_GE(DialogUnitsToPixels(control.rect).top(),
                      dialog.MapView()->geometry().bottom());
        }
    }
    EXPECT_FALSE(dialog.Control(ControlId::Write)->isEnabled());
    EXPECT_FALSE(ProgramIcon().isNull());
}

TEST_F(DialogLayout, EveryTextFitsItsControl) {
    ASSERT_EQ(QFontInfo(dialog.font()).family(), DialogFontFamily)
        << "the window's font is not installed";
    const QFontMetrics metrics(dialog.font());
    const QStyle* style = dialog.style();
    for (const ControlTemplate& control : ToolDialogTemplate().controls) {
        if (control.text.empty()) {
            continue;
        }
        const QString text = QString::fromUtf8(control.text.data(), control.text.size());
        const QRect box = DialogUnitsToPixels(control.rect);
        int needed = metrics.horizontalAdvance(text);
        switch (control.kind) {
            case ControlKind::DefaultPushButton:
            case ControlKind::PushButton:
                needed += 2 * style->pixelMetric(QStyle::PM_ButtonMargin) / 3;
                break;
            case ControlKind::MultiLineCheckBox:
                needed += style->pixelMetric(QStyle::PM_IndicatorWidth) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
                break;
            case ControlKind::GroupBox:
                needed += 2 * metrics.averageCharWidth();
                break;
            default:
                break;
        }
        if (control.kind == ControlKind::Text || control.kind == ControlKind::RightAlignedText) {
            const QRect wrapped =
                metrics.boundingRect(QRect(0, 0, box.width(), 1000), Qt::TextWordWrap, text);
            EXPECT_LE(wrapped.width(), box.width()) << control.text;
            EXPECT_LE(wrapped.height(), box.height()) << control.text;
        } else {
            EXPECT_LE(needed, box.width()) << control.text;
            EXPECT_LE(metrics.height(), box.height()) << control.text;
        }
    }
}

}  // namespace
}  // namespace maputil
