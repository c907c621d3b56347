/*
 * Works the real dialog as a user would, with clicks, keys, wheel turns and drops, and checks that
 * its controls, painted pixels and files agree with the controller behind it. The fixture supplies
 * the folder, the dialog and its window, and records messages and questions instead of waiting for
 * a user; the answer a question gets is set before the action that asks it. Maps must be added
 * before Open, which reads the folder.
 */
#include "shell/ToolDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include "resources/ToolDialogTemplate.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"
#include "support/ToolDialogFixture.h"

namespace maputil {
namespace {

using testing::CalibrationText;
using testing::kSea;
using testing::SaveImage;
using testing::SolidImage;
using testing::ToolDialogTest;
using testing::WorldImage;

TEST_F(ToolDialogTest, KeyPixelsShowTheWindowBackground) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    // The world image has a square of key pixels up to (39, 39): (5, 5) lies inside it and takes
    // the window's colour, while (45, 5) is just to its right and stays sea.
    EXPECT_EQ(Shown(5, 5), dialog.palette().window().color().rgb());
    EXPECT_EQ(Shown(45, 5), kSea);
}

TEST_F(ToolDialogTest, AWrongSizedMapWarnsAndKeepsTheEarlierCalibration) {
    AddMap("World", 317, 146);
    AddMap("Wide", 10, 20, SolidImage(640, 292, Qt::green));
    ASSERT_TRUE(Open());
    Choose(ControlId::MapList, "Wide");
    // This must stop the test on failure, because messages[0] is read next.
    ASSERT_EQ(Captions(), std::vector<std::string>{"Error Map image size"});
    // A warning about a file names it on a second line, with what is wrong with it.
    EXPECT_EQ(messages[0].text, "Error, the jpg background of the map must be 635x292\n" +
                                    (folder / "Wide.jpg").string() + ": 640 x 292 pixels");
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 317);
    EXPECT_EQ(window.Controller().CurrentMapName(), "World");
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "Wide");
    // Neither World's sea nor Wide's green is left here: with no usable image the map area shows
    // plain background, though the list still names Wide.
    EXPECT_EQ(Shown(300, 200), dialog.palette().window().color().rgb());
}

TEST_F(ToolDialogTest, SwitchingMapsWithAnUnsavedChangeAsksAndCancelKeepsIt) {
    AddMap("World", 317, 146);
    AddMap("Europe", 100, 200);
    ASSERT_TRUE(Open());
    Click(ControlId::Left);
    answer = Answer::Cancel;
    Choose(ControlId::MapList, "Europe");
    EXPECT_EQ(questions, std::vector<std::string>{"Write the change to World.cfg?"});
    // The list had already moved to Europe when the question came, so Cancel has to put it back on
    // World as well as keep the nudged column, 317 - 1 = 316.
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "World");
    EXPECT_EQ(Calibration().LongitudeZeroInPixel, 316);

    answer = Answer::No;
    Choose(ControlId::MapList, "Europe");
    EXPECT_EQ(window.Controller().CurrentMapName(), "Europe");
    // No discards the change: the file still holds 317, not 316.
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
        // The angle is in eighths of a degree, so 120 is one notch of 15 degrees. The event needs
        // the position both in the list's own coordinates and on the screen.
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
    // The entry is looked up by the bytes of its name, kept as item data, because the text shown
    // has been shortened and no longer equals the name.
    const int index = maps->findData(QByteArray::fromStdString(name), Qt::UserRole);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(maps->itemText(index).endsWith(QChar(0x2026)))
        << maps->itemText(index).toStdString();
    EXPECT_EQ(maps->itemData(index, Qt::ToolTipRole).toString().toStdString(), name);
    maps->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it itself. The controller must then receive the whole name, not the elided text.
    emit maps->activated(index);
    EXPECT_EQ(window.Controller().CurrentMapName(), name);
    EXPECT_EQ(maps->toolTip().toStdString(), name);
}

TEST_F(ToolDialogTest, ListsSelectByExactName) {
    AddMap("World2", 1, 2);
    AddMap("world", 3, 4);
    ASSERT_TRUE(Open());
    // -1 means no entry is selected: neither the longer name nor the one in lower case passes for
    // World.
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentIndex(), -1);
    EXPECT_TRUE(messages.empty());
    Choose(ControlId::MapList, "World2");
    EXPECT_EQ(window.Controller().CurrentMapName(), "World2");
}

TEST_F(ToolDialogTest, AMapNamedInLatin1IsListedShownAndWrittenUnderItsOwnBytes) {
    AddMap("World", 317, 146);
    // The single byte E9 is é in Latin-1 but not valid UTF-8 here. The list shows it as é, which
    // the test chooses by its UTF-8 form, yet the image and the file must still be found under the
    // original byte.
    AddMap("Caf\xe9", 300, 140);
    ASSERT_TRUE(Open());
    Choose(ControlId::MapList, QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Shown(300, 200), kSea);
    Click(ControlId::Up);
    Click(ControlId::Write);
    // The comparison is exact to the byte: keys padded to 24 columns before the "=", CRLF line
    // ends, and the row moved up from 140 to 139.
    EXPECT_EQ(folder.Read("Caf\xe9.cfg"),
              "LongitudeZeroInPixel    =300\r\n"
              "LatitudeZeroInPixel     =139\r\n"
              "PixelRatioPerDegreeX    =1.7639\r\n"
              "PixelRatioPerDegreeY    =1.6222\r\n");
}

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
    // Both events only point to the data, so it has to outlive them. They are sent straight to the
    // dialog, hence the separate check that the drag was accepted.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &drop);
    EXPECT_EQ(window.Controller().MapDirectory(), dropped.Path());
    EXPECT_TRUE(dialog.windowTitle().contains(testing::ToQString(dropped.Path())));
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "Asia");

    // Ctrl+O blocks inside the modal chooser until it closes, so this must be queued before the
    // key is pressed; it then runs in the chooser's own event loop.
    QTimer::singleShot(0, [this] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(testing::ToQString(folder.Path()));
        chooser->selectFile(testing::ToQString(folder.Path()));
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    QTest::keyClick(&dialog, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window.Controller().MapDirectory(), folder.Path());
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "World");
}

}  // namespace
}  // namespace maputil
