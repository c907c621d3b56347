#include "shell/ToolDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "resources/ToolDialogTemplate.h"
#include "shell/MapWidget.h"
#include "support/ToolDialogFixture.h"

namespace maputil {
namespace {

using testing::ToolDialogTest;

TEST_F(ToolDialogTest, StepsFollowShiftAndCtrl) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Click(ControlId::Left, Qt::ControlModifier);
    Click(ControlId::Right, Qt::ShiftModifier | Qt::ControlModifier);
    Click(ControlId::Down);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 227);
    EXPECT_EQ(Calibration().LatitudeZeroInPixel, 147);
}

TEST_F(ToolDialogTest, ArrowKeysNudgeOnTheMapAndTheButtonsButEditInAField) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    dialog.MapView()->setFocus();
    QTest::keyClick(dialog.MapView(), Qt::Key_Left);
    QTest::keyClick(dialog.MapView(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 316);
    EXPECT_EQ(Calibration().LatitudeZeroInPixel, 136);
    Control(ControlId::Down)->setFocus();
    QTest::keyClick(Control(ControlId::Down), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 416);
    EXPECT_EQ(QApplication::focusWidget(), Control(ControlId::Down));

    Type(ControlId::Lon1, "12");
    QTest::keyClick(Control(ControlId::Lon1), Qt::Key_Left);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 416);
    EXPECT_EQ(Control<QLineEdit>(ControlId::Lon1)->cursorPosition(), 1);
}

TEST_F(ToolDialogTest, ADragMovesTheZeroPointByTheMouseAndUndoTakesItBack) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    MapWidget* map = dialog.MapView();
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(map, QPoint(220, 140));
    QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, QPoint(237, 138));
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 317 + 37);
    EXPECT_EQ(Calibration().LatitudeZeroInPixel, 146 - 12);
    EXPECT_TRUE(Control(ControlId::Write)->isEnabled());

    QTest::keyClick(map, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 317);
    EXPECT_FALSE(Control(ControlId::Write)->isEnabled());
    QTest::keyClick(map, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 354);

    // In a field, the keys are the field's own.
    Type(ControlId::Lon1, "12");
    QTest::keyClick(Control(ControlId::Lon1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 354);
}

// A popup (the map's context menu, opened with the right button while the left one is held)
// takes the left button's release: the mouse then moves with no button held, and the map
// must not follow it.
TEST_F(ToolDialogTest, ADragEndsWhenItsButtonIsNoLongerHeld) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    MapWidget* map = dialog.MapView();
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    const auto move = [&](QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(map, &event);
    };
    move({210, 150}, Qt::LeftButton);
    move({300, 100}, Qt::NoButton);
    move({400, 50}, Qt::NoButton);
    EXPECT_EQ(Calibration(), (MapCalibration{327, 146, 1.7639f, 1.6222f}));
    EXPECT_TRUE(Control(ControlId::Write)->isEnabled());  // the drag so far is a change
    QTest::keyClick(map, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Calibration(), (MapCalibration{317, 146, 1.7639f, 1.6222f}));
}

// A drag may take the mouse beyond the map: the label then shows the zero point it moves,
// never the degrees of a pixel that is not on the map.
TEST_F(ToolDialogTest, ADragBeyondTheMapLabelsTheZeroPoint) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    MapWidget* map = dialog.MapView();
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(map, QPoint(210, 150));
    EXPECT_EQ(window.Controller().CurrentScene().label.text.English().rfind("lon ", 0), 0u);
    QTest::mouseMove(map, QPoint(700, 150));
    EXPECT_EQ(window.Controller().CurrentScene().label.text.English().rfind("zero 817, 146", 0), 0u)
        << window.Controller().CurrentScene().label.text.English();
    QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, QPoint(700, 150));
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 817);
}

}  // namespace
}  // namespace maputil
