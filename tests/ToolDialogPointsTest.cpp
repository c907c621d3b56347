/*
 * Drives the dialog's coordinate fields as a user would and checks the result in the readouts, in
 * the pixels of the shown map and in the recorded messages. A typed point becomes a pixel through
 * the zero point and the pixels per degree, so a move of the zero point moves the cross too. A map
 * is added before Open, because the dialog does not show itself on an empty folder.
 */
#include "shell/ToolDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "resources/ToolDialogTemplate.h"
#include "support/ToolDialogFixture.h"

namespace maputil {
namespace {

using testing::kRed;
using testing::kSea;
using testing::ToolDialogTest;

TEST_F(ToolDialogTest, TheCrossFollowsTheTypingAndShiftUpMovesItTenPixels) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    QTest::mouseClick(Control<QCheckBox>(ControlId::Routes), Qt::LeftButton);
    EXPECT_EQ(Shown(339 - 1, 78 - 2), kSea);  // the routes went at once
    Type(ControlId::Lon1, "12.5054");
    Type(ControlId::Lat1, "41.8901");
    EXPECT_EQ(Readout(ControlId::PX1), "339");
    EXPECT_EQ(Readout(ControlId::PY1), "78");
    EXPECT_EQ(Shown(339, 78 + 19), kRed);  // the vertical arm covers rows 58..97
    EXPECT_EQ(Shown(339, 78 + 20), kSea);

    Click(ControlId::Up, Qt::ShiftModifier);
    EXPECT_EQ(Readout(ControlId::PY1), "68");
    // Ten rows up, the vertical arm covers 48..87, so row 48 is its new top and row 97, the old
    // bottom, must be sea again.
    EXPECT_EQ(Shown(339, 68 - 20), kRed);
    EXPECT_EQ(Shown(339, 78 + 19), kSea);
    EXPECT_TRUE(Control(ControlId::Write)->isEnabled());
    EXPECT_TRUE(dialog.windowTitle().endsWith(" *"));

    // Writing disables this button, and Qt takes the focus from a widget that gets disabled.
    // Without the focus here first, the later focus check would not test that.
    Control(ControlId::Write)->setFocus();
    Click(ControlId::Write);
    EXPECT_FALSE(Control(ControlId::Write)->isEnabled());
    EXPECT_FALSE(dialog.windowTitle().endsWith(" *"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.MapView());  // never Exit
    EXPECT_EQ(folder.Read("World.cfg"),
              "LongitudeZeroInPixel    =317\r\n"
              "LatitudeZeroInPixel     =136\r\n"
              "PixelRatioPerDegreeX    =1.7639\r\n"
              "PixelRatioPerDegreeY    =1.6222\r\n");
    EXPECT_TRUE(messages.empty());

    Type(ControlId::Lon1, "");
    EXPECT_EQ(Readout(ControlId::PX1), "");
    EXPECT_EQ(Shown(339, 68 - 20), kSea);
}

// The readouts drop the fraction: 317 - 0.22 is 316.78 and reads 316. Down has made the zero row
// 147, so 147 - 83.56 is 63.44 and reads 63.
TEST_F(ToolDialogTest, GrayDrawsTheCrossInGrayWhereTheReadoutsSay) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Type(ControlId::Lon2, "-0.1264");
    Type(ControlId::Lat2, "51.5086");
    Click(ControlId::Down);
    Choose(ControlId::ColourList, "Gray");
    const int x = Readout(ControlId::PX2).toInt();
    const int y = Readout(ControlId::PY2).toInt();
    EXPECT_EQ(QPoint(x, y), QPoint(316, 63));
    EXPECT_EQ(Shown(x - 15, y), qRgb(128, 128, 128));
    EXPECT_TRUE(Control(ControlId::Write)->isEnabled());  // a colour leaves Write alone
}

TEST_F(ToolDialogTest, AnOutOfRangePointWarnsOnceAndIsMarked) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Type(ControlId::Lon1, "200");
    QTest::keyClick(Control(ControlId::Lon1), Qt::Key_Return);
    EXPECT_TRUE(messages.empty());  // Lat1 still empty: no point yet
    Type(ControlId::Lat1, "0");
    EXPECT_TRUE(messages.empty());  // typing alone never warns
    QTest::keyClick(Control(ControlId::Lat1), Qt::Key_Return);
    ASSERT_EQ(Captions(), std::vector<std::string>{"error longitude1 or latitude1 point"});
    EXPECT_EQ(messages[0].text,
              "longitude must be greater than -180.0 and lower than 180.0\n"
              "latitude must be greater than -90.0 and lower than 90.0");
    EXPECT_EQ(Readout(ControlId::PX1), "");
    EXPECT_EQ(Control(ControlId::Lon1)->toolTip().toStdString(), messages[0].text);
    EXPECT_FALSE(Control(ControlId::Lon1)->styleSheet().isEmpty());
    EXPECT_TRUE(Control(ControlId::Lat1)->styleSheet().isEmpty());

    // Up changes the calibration, so Write has something to store; none of these steps may repeat
    // the warning.
    Click(ControlId::Up);  // the focus leaves the field too
    Choose(ControlId::ColourList, "Blue");
    Click(ControlId::Write);
    dialog.MapView()->repaint();
    EXPECT_EQ(messages.size(), 1u);

    Type(ControlId::Lon1, "20");
    EXPECT_TRUE(Control(ControlId::Lon1)->styleSheet().isEmpty());
    EXPECT_EQ(Readout(ControlId::PX1), "352");
}

// Through the window: the readouts empty for each text that takes the cross away.
TEST_F(ToolDialogTest, TheReadoutsEmptyWhenTheCrossGoes) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    // Empty, out of range, unreadable. Each pass first types a good point again, so that there is
    // a cross to take away.
    for (const char* longitude : {"", "200", "12.5x"}) {
        Type(ControlId::Lon1, "12.5054");
        Type(ControlId::Lat1, "41.8901");
        ASSERT_EQ(Readout(ControlId::PX1), "339");
        Type(ControlId::Lon1, longitude);
        EXPECT_EQ(Readout(ControlId::PX1), "") << longitude;
        EXPECT_EQ(Readout(ControlId::PY1), "") << longitude;
        EXPECT_EQ(Shown(339, 78 + 19), kSea) << longitude;
    }
}

}  // namespace
}  // namespace maputil
