#include "shell/ToolDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <functional>

#include "resources/ToolDialogTemplate.h"
#include "shell/MapWidget.h"
#include "shell/ToolAssembly.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"
#include "support/ToolDialogFixture.h"

namespace maputil {
namespace {

using testing::CalibrationText;
using testing::kRed;
using testing::kSea;
using testing::SaveImage;
using testing::SolidImage;
using testing::ToolDialogTest;
using testing::WorldImage;

TEST_F(ToolDialogTest, OpensOnWorldInRedWithRoutesTickedAndTheFocusInLon1) {
    AddMap("World", 317, 146);
    AddMap("europe", 100, 200);
    ASSERT_TRUE(Open());
    auto* maps = Control<QComboBox>(ControlId::MapList);
    ASSERT_EQ(maps->count(), 2);
    EXPECT_EQ(maps->itemText(0), "europe");
    EXPECT_EQ(maps->currentText(), "World");
    auto* colours = Control<QComboBox>(ControlId::ColourList);
    EXPECT_EQ(colours->currentText(), "Red");
    QStringList colourNames;
    for (int i = 0; i < colours->count(); ++i) {
        colourNames << colours->itemText(i);
    }
    EXPECT_EQ(colourNames, QStringList({"Black", "Blue", "Dark Blue", "Dark Green", "Dark Red",
                                        "Gray", "Green", "Red", "White"}));
    EXPECT_TRUE(Control<QCheckBox>(ControlId::Routes)->isChecked());
    EXPECT_FALSE(Control(ControlId::Write)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Control(ControlId::Lon1));
    EXPECT_TRUE(messages.empty());
    // The first paint already shows the routes: rome's end box.
    EXPECT_EQ(Shown(339, 78), kRed);
}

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
    EXPECT_EQ(Shown(339, 68 - 20), kRed);
    EXPECT_EQ(Shown(339, 78 + 19), kSea);
    EXPECT_TRUE(Control(ControlId::Write)->isEnabled());
    EXPECT_TRUE(dialog.windowTitle().endsWith(" *"));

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

TEST_F(ToolDialogTest, KeyPixelsShowTheWindowBackground) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Shown(5, 5), dialog.palette().window().color().rgb());
    EXPECT_EQ(Shown(45, 5), kSea);
}

TEST_F(ToolDialogTest, AWrongSizedMapWarnsAndKeepsTheEarlierCalibration) {
    AddMap("World", 317, 146);
    AddMap("Wide", 10, 20, SolidImage(640, 292, Qt::green));
    ASSERT_TRUE(Open());
    Choose(ControlId::MapList, "Wide");
    ASSERT_EQ(Captions(), std::vector<std::string>{"Error Map image size"});
    // A warning about a file names it on a second line, with what is wrong with it.
    EXPECT_EQ(messages[0].text, "Error, the jpg background of the map must be 635x292\n" +
                                    (folder / "Wide.jpg").string() + ": 640 x 292 pixels");
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 317);
    EXPECT_EQ(window.Controller().CurrentMapName(), "World");
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "Wide");
    EXPECT_EQ(Shown(300, 200), dialog.palette().window().color().rgb());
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

    Click(ControlId::Up);  // the focus leaves the field too
    Choose(ControlId::ColourList, "Blue");
    Click(ControlId::Write);
    dialog.MapView()->repaint();
    EXPECT_EQ(messages.size(), 1u);

    Type(ControlId::Lon1, "20");
    EXPECT_TRUE(Control(ControlId::Lon1)->styleSheet().isEmpty());
    EXPECT_EQ(Readout(ControlId::PX1), "352");
}

TEST_F(ToolDialogTest, SwitchingMapsWithAnUnsavedChangeAsksAndCancelKeepsIt) {
    AddMap("World", 317, 146);
    AddMap("Europe", 100, 200);
    ASSERT_TRUE(Open());
    Click(ControlId::Left);
    answer = Answer::Cancel;
    Choose(ControlId::MapList, "Europe");
    EXPECT_EQ(questions, std::vector<std::string>{"Write the change to World.cfg?"});
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "World");
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 316);

    answer = Answer::No;
    Choose(ControlId::MapList, "Europe");
    EXPECT_EQ(window.Controller().CurrentMapName(), "Europe");
    EXPECT_EQ(folder.Read("World.cfg"), CalibrationText(317, 146, "1.7639", "1.6222"));
}

TEST_F(ToolDialogTest, TheWheelOverTheClosedListLeavesTheMap) {
    AddMap("World", 317, 146);
    AddMap("Europe", 100, 200);
    ASSERT_TRUE(Open());
    auto* maps = Control<QComboBox>(ControlId::MapList);
    maps->setFocus();
    const QPointF centre = QRectF(maps->rect()).center();
    // World is the last entry: only a notch up could move off it.
    for (const int notch : {120, -120}) {
        QWheelEvent wheel(centre, maps->mapToGlobal(centre), QPoint(), QPoint(0, notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(maps, &wheel);
        EXPECT_EQ(maps->currentText(), "World") << notch;
        EXPECT_EQ(window.Controller().CurrentMapName(), "World") << notch;
    }
}

TEST_F(ToolDialogTest, ANameTooLongForTheListIsElidedWithTheWholeNameAsTooltip) {
    const std::string name = "World of the very long names that no closed list can hold";
    AddMap("World", 317, 146);
    AddMap(name, 1, 2);
    ASSERT_TRUE(Open());
    auto* maps = Control<QComboBox>(ControlId::MapList);
    const int index = maps->findData(QByteArray::fromStdString(name), Qt::UserRole);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(maps->itemText(index).endsWith(QChar(0x2026)))
        << maps->itemText(index).toStdString();
    EXPECT_EQ(maps->itemData(index, Qt::ToolTipRole).toString().toStdString(), name);
    maps->setCurrentIndex(index);
    emit maps->activated(index);
    EXPECT_EQ(window.Controller().CurrentMapName(), name);
    EXPECT_EQ(maps->toolTip().toStdString(), name);
}

TEST_F(ToolDialogTest, OnlyExitClosesTheTool) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Click(ControlId::Help);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_NE(messages[0].text.find("Shift"), std::string::npos);

    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(Control(ControlId::Lon1), Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.ToolClosed());

    Click(ControlId::Exit);
    EXPECT_TRUE(dialog.ToolClosed());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(window.Images().Image().isNull());
}

TEST_F(ToolDialogTest, ARefreshFailureWhileOpeningEndsBeforeTheWindowIsShown) {
    bool shown = false;
    QTimer guard;  // should Run wrongly enter its modal loop, end it
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        shown = dialog.isVisible();
        dialog.done(0);
    });
    guard.start(3000);
    EXPECT_EQ(dialog.Run(folder.Path()), 0);
    EXPECT_TRUE(guard.isActive());
    EXPECT_FALSE(shown);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Error Map"});
    EXPECT_EQ(messages[0].text, "Error with map directory, unable to load map\n" +
                                    folder.Path().string() + ": no calibration file (.cfg) in it");
    EXPECT_TRUE(dialog.ToolClosed());
}

TEST_F(ToolDialogTest, RefreshAfterTheFolderEmptiedClosesTheTool) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    std::filesystem::remove(folder / "World.cfg");
    folder.Write("World.cfg", "no keys");
    Click(ControlId::Refresh);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Error Map"});
    EXPECT_EQ(messages[0].text, "Error no map found in map directory\n" + folder.Path().string() +
                                    ": none of its calibration files gave a map (see \"Maps not "
                                    "listed\u2026\")");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ToolDialogTest, ListsSelectByExactName) {
    AddMap("World2", 1, 2);
    AddMap("world", 3, 4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentIndex(), -1);
    EXPECT_TRUE(messages.empty());
    Choose(ControlId::MapList, "World2");
    EXPECT_EQ(window.Controller().CurrentMapName(), "World2");
}

TEST_F(ToolDialogTest, AMapNamedInLatin1IsListedShownAndWrittenUnderItsOwnBytes) {
    AddMap("World", 317, 146);
    AddMap("Caf\xe9", 300, 140);
    ASSERT_TRUE(Open());
    Choose(ControlId::MapList, QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Shown(300, 200), kSea);
    Click(ControlId::Up);
    Click(ControlId::Write);
    EXPECT_EQ(folder.Read("Caf\xe9.cfg"),
              "LongitudeZeroInPixel    =300\r\n"
              "LatitudeZeroInPixel     =139\r\n"
              "PixelRatioPerDegreeX    =1.7639\r\n"
              "PixelRatioPerDegreeY    =1.6222\r\n");
}

}  // namespace
}  // namespace maputil

namespace maputil {
namespace {

// A file dropped on the window opens the folder it lies in; "Open folder…" (Ctrl+O) opens the
// folder the chooser gives.
TEST_F(ToolDialogTest, ADropAndTheChooserOpenAnotherFolder) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    testing::TempFolder dropped;
    dropped.Write("Asia.cfg", CalibrationText(10, 20, "2", "3"));
    SaveImage(WorldImage(), dropped / "Asia.jpg", "PNG");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(testing::ToQString(dropped / "Asia.cfg"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &drop);
    EXPECT_EQ(window.Controller().MapDirectory(), dropped.Path());
    EXPECT_TRUE(dialog.windowTitle().contains(testing::ToQString(dropped.Path())));
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "Asia");

    QTimer::singleShot(0, [this] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(testing::ToQString(folder.Path()));
        chooser->selectFile(testing::ToQString(folder.Path()));
        QMetaObject::invokeMethod(chooser, "accept");
    });
    QTest::keyClick(&dialog, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window.Controller().MapDirectory(), folder.Path());
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "World");
}

// Through the window: the readouts empty for each text that takes the cross away.
TEST_F(ToolDialogTest, TheReadoutsEmptyWhenTheCrossGoes) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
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
