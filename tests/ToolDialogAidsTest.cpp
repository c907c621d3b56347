#include "shell/ToolDialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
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

// Picks the named entry of the context menu that opens on the widget at the point.
void ChooseFromContextMenu(QWidget* widget, QPoint at, const QString& entry) {
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr) {
            for (QAction* action : menu->actions()) {
                if (action->text() == entry && action->isEnabled()) {
                    found = true;
                    menu->close();
                    action->trigger();
                    return;
                }
            }
            menu->close();
        }
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
    EXPECT_TRUE(found) << entry.toStdString();
}

TEST_F(ToolDialogTest, PinsAndAFitPutBothCrossesOnTheirPinsAndUndoTakesTheFitBack) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Type(ControlId::Lon1, "12.5054");
    Type(ControlId::Lat1, "41.8901");
    Type(ControlId::Lon2, "-73.9621");
    Type(ControlId::Lat2, "40.7702");
    ChooseFromContextMenu(dialog.MapView(), {345, 80}, "Pin point 1 here");
    ChooseFromContextMenu(dialog.MapView(), {185, 82}, "Pin point 2 here");
    ChooseFromContextMenu(dialog.MapView(), {10, 10}, "Fit the calibration to both pins");
    EXPECT_EQ(Readout(ControlId::PX1) + "," + Readout(ControlId::PY1), "345,80");
    EXPECT_EQ(Readout(ControlId::PX2) + "," + Readout(ControlId::PY2), "185,82");
    EXPECT_TRUE(messages.empty());

    QApplication::setActiveWindow(&dialog);  // as it is again once a menu has closed
    dialog.MapView()->setFocus();
    QTest::keyClick(dialog.MapView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Calibration(), (MapCalibration{317, 146, 1.7639f, 1.6222f}));
}

TEST_F(ToolDialogTest, TheContextMenuEndsADragAsOneStepItsUndoTakesBack) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    MapWidget* map = dialog.MapView();
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(map, QPoint(210, 145));
    ChooseFromContextMenu(map, {210, 145}, "Undo");
    EXPECT_EQ(Calibration(), (MapCalibration{317, 146, 1.7639f, 1.6222f}));
    QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, QPoint(260, 100));
    EXPECT_EQ(Calibration(), (MapCalibration{317, 146, 1.7639f, 1.6222f}));
}

TEST_F(ToolDialogTest, ChoosingRomeFillsBothFieldsOfThePoint) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    auto* lon = Control<QLineEdit>(ControlId::Lon1);
    Type(ControlId::Lon1, "Rome");
    ASSERT_NE(lon->completer(), nullptr);  // made once a name is being typed
    EXPECT_EQ(lon->completer()->currentCompletion(), "Rome, Italy");
    QTest::keyClick(lon, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(lon->text(), "12.5054");
    EXPECT_EQ(Control<QLineEdit>(ControlId::Lat1)->text(), "41.8901");
    EXPECT_EQ(Readout(ControlId::PX1), "339");

    emit lon->completer()->activated(QStringLiteral("London"));
    QApplication::processEvents();
    EXPECT_EQ(lon->text(), "-0.1264");
    EXPECT_EQ(Control<QLineEdit>(ControlId::Lat1)->text(), "51.5086");
}

// Each command of the map's menu leaves its result in the label, not the degrees the mouse
// pointed at when the menu opened.
TEST_F(ToolDialogTest, AfterAMenuCommandTheLabelShowsItsResultNotTheHoverBefore) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Type(ControlId::Lon1, "12.5054");
    Type(ControlId::Lat1, "41.8901");
    Type(ControlId::Lon2, "-73.9621");
    Type(ControlId::Lat2, "40.7702");
    MapWidget* map = dialog.MapView();
    struct Step {
        QPoint at;
        const char* entry;
        const char* label;
    };
    const char* const kBothPinned =
        "zero 317, 146   ratio 1.7639 \u00d7 1.6222   pin 1 +3.5, -0.5 px   pin 2 -3.5, +0.5 px   "
        "after shift +2.5, +2.5   no shift fixes: ratio x 1.8504 ratio y 1.7859";
    const Step steps[] = {
        {{345, 80},
         "Pin point 1 here",
         "zero 317, 146   ratio 1.7639 \u00d7 1.6222   pin 1 +0.0, +0.0 px   after shift +6.0, "
         "+2.0"},
        {{185, 82}, "Pin point 2 here", kBothPinned},
        {{10, 10},
         "Fit the calibration to both pins",
         "zero 322, 155   ratio 1.8465 \u00d7 1.7784   pin 1 +0.0, +0.0 px   pin 2 +0.0, +0.0 px   "
         "after shift +0.0, +0.0"},
        {{300, 200}, "Undo", kBothPinned},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entry);
        QTest::mouseMove(map, step.at);
        ASSERT_TRUE(map->Label().startsWith("lon "));
        ChooseFromContextMenu(map, step.at, step.entry);
        EXPECT_EQ(map->Label().toStdString(), step.label);
    }
}

// The graticule's degrees stay off the label box and the crosses: those of 150W, under the
// label at the map's foot, go to its top, and those of 30N, under cross 1's arm at the left
// edge, to the right edge.
TEST_F(ToolDialogTest, TheGraticulesDegreesStayOffTheLabelAndTheCrosses) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    QTest::mouseClick(Control<QCheckBox>(ControlId::Routes), Qt::LeftButton);  // routes off
    Type(ControlId::Lon1, "-174");
    Type(ControlId::Lat1, "34.5");
    ASSERT_EQ(Readout(ControlId::PX1) + "," + Readout(ControlId::PY1), "10,90");
    dialog.MapView()->setFocus();
    QTest::keyClick(dialog.MapView(), Qt::Key_G);
    ASSERT_TRUE(dialog.MapView()->LabelRect().contains(60, 285));
    const QImage shown = dialog.MapView()->grab().toImage();
    const auto ink = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                count += shown.pixel(x, y) != kSea ? 1 : 0;
            }
        }
        return count;
    };
    // Clear of the lines: 90N along the top row, 150W's column 52, the arms of the cross at
    // column 10 and row 90.
    EXPECT_GT(ink({54, 2, 20, 10}), 0);    // 150W at the top
    EXPECT_GT(ink({600, 86, 33, 10}), 0);  // 30N at the right edge
    EXPECT_EQ(ink({12, 91, 18, 5}), 0);    // and not beside the cross
}

// While Z is held on the map, a loupe under the mouse shows the pixel pointed at at its
// centre, four times as large; a pin placed from the menu there lands on that pixel.
TEST_F(ToolDialogTest, ZHeldShowsALoupeUnderTheMouseWhoseCentreAPinTakes) {
    AddMap("World", 317, 146);  // sea, with a square of background up to (39, 39)
    ASSERT_TRUE(Open());
    Type(ControlId::Lon1, "12.5054");
    Type(ControlId::Lat1, "41.8901");
    MapWidget* map = dialog.MapView();
    map->setFocus();
    QTest::mouseMove(map, QPoint(40, 40));
    const QRgb background = Shown(39, 39);
    ASSERT_NE(background, kSea);

    QTest::keyPress(map, Qt::Key_Z);
    EXPECT_EQ(Shown(38, 38), kSea);  // the block of pixel (40, 40), from (38, 38) to (41, 41)
    EXPECT_EQ(Shown(41, 41), kSea);
    EXPECT_EQ(Shown(37, 37), background);  // that of (39, 39)
    EXPECT_EQ(Shown(38, 37), kSea);        // that of (40, 39)
    QTest::keyRelease(map, Qt::Key_Z);
    EXPECT_EQ(Shown(38, 38), background);  // gone with the key

    QTest::keyPress(map, Qt::Key_Z);
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(map, &repeated);
    QTest::mouseMove(map, QPoint(41, 40));  // held still, it follows the mouse
    EXPECT_EQ(Shown(35, 37), kSea);         // the block of (40, 39) now, from 35 to 38
    EXPECT_EQ(Shown(34, 37), background);
    ChooseFromContextMenu(map, {41, 40}, "Pin point 1 here");
    EXPECT_EQ(window.Controller().CurrentScene().points[0].pin, (PixelPoint{41, 40}));
    EXPECT_EQ(Calibration(), (MapCalibration{317, 146, 1.7639f, 1.6222f}));
}

// C shows the coasts as the calibration puts them, in their own colour, under the crosses;
// F fits off the window's thread, under a busy cursor, and a map of one colour is refused.
TEST_F(ToolDialogTest, CShowsTheCoastsAndFRefusesAMapWithoutCoasts) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    QTest::mouseClick(Control<QCheckBox>(ControlId::Routes), Qt::LeftButton);
    dialog.MapView()->setFocus();
    const QImage before = dialog.MapView()->grab().toImage();
    QTest::keyClick(dialog.MapView(), Qt::Key_C);
    const Scene scene = window.Controller().CurrentScene();
    ASSERT_FALSE(scene.coastline.empty());
    const auto inside = std::find_if(scene.coastline.begin(), scene.coastline.end(), [](auto& p) {
        return p.x > 50 && p.x < 600 && p.y > 60 && p.y < 230;
    });
    ASSERT_NE(inside, scene.coastline.end());
    const Rgb coast = scene.coastlineColour;
    EXPECT_EQ(Shown(inside->x, inside->y), qRgb(coast.red, coast.green, coast.blue));
    QTest::keyClick(dialog.MapView(), Qt::Key_C);
    EXPECT_EQ(dialog.MapView()->grab().toImage(), before);

    QTest::keyClick(dialog.MapView(), Qt::Key_F);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    for (int waited = 0; waited < 600 && messages.empty(); ++waited) {
        QTest::qWait(50);
    }
    ASSERT_EQ(Captions(), std::vector<std::string>{"Fit the calibration to the coastlines"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.Controller().Calibration(), (MapCalibration{317, 146, 1.7639f, 1.6222f}));
}

// The keys go to the completer's popup, as a user's do while it is open: Enter there reaches
// the field first, then picks the highlighted name, each after a name typed in full or in part.
TEST_F(ToolDialogTest, ACityPickedByKeyboardFillsBothFieldsOfThePoint) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    auto* lon = Control<QLineEdit>(ControlId::Lon1);
    for (const QString& typed : {QStringLiteral("Rome"), QStringLiteral("rom")}) {
        Type(ControlId::Lon1, typed);
        ASSERT_NE(lon->completer(), nullptr);
        QAbstractItemView* popup = lon->completer()->popup();
        ASSERT_TRUE(popup->isVisible()) << typed.toStdString();
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(lon->text(), "12.5054") << typed.toStdString();
        EXPECT_EQ(lon->styleSheet(), "") << typed.toStdString();  // not framed red
        EXPECT_EQ(Control<QLineEdit>(ControlId::Lat1)->text(), "41.8901") << typed.toStdString();
        EXPECT_EQ(Readout(ControlId::PX1), "339") << typed.toStdString();
    }
}

TEST_F(ToolDialogTest, GDrawsTheEquatorAndLShowsALoupeThatFollowsANudge) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    QTest::mouseClick(Control<QCheckBox>(ControlId::Routes), Qt::LeftButton);
    dialog.MapView()->setFocus();
    QTest::keyClick(dialog.MapView(), Qt::Key_G);
    EXPECT_EQ(Shown(200, 146), kRed);  // the equator, drawn in full
    EXPECT_EQ(Shown(200, 145), kSea);
    QTest::keyClick(dialog.MapView(), Qt::Key_G);
    EXPECT_EQ(Shown(200, 146), kSea);

    Type(ControlId::Lon1, "12.5054");
    Type(ControlId::Lat1, "41.8901");  // the cross at (339, 78)
    dialog.MapView()->setFocus();
    QTest::keyClick(dialog.MapView(), Qt::Key_L);
    const Scene scene = window.Controller().CurrentScene();
    ASSERT_EQ(scene.loupes.size(), 1u);
    const MarkBox target = scene.loupes[0].target;
    // The cross's centre column, four times as wide, in the middle of the inset.
    const int middle = target.left + (LoupeSpan / 2) * LoupeZoom;
    EXPECT_EQ(Shown(middle, target.top + 2), kRed);
    EXPECT_EQ(Shown(middle + LoupeZoom - 1, target.top + 2), kRed);
    EXPECT_EQ(Shown(middle + LoupeZoom, target.top + 2), kSea);
    EXPECT_EQ(Shown(target.left - 1, target.top), kRed);  // its frame

    QTest::keyClick(dialog.MapView(), Qt::Key_Right);
    EXPECT_EQ(Shown(middle, target.top + 2), kRed);  // the loupe moved with the cross
    EXPECT_EQ(window.Controller().CurrentScene().loupes[0].source.left,
              scene.loupes[0].source.left + 1);
}

// Run at 1x here, and at 1.5x and 2x by ctest (QT_SCALE_FACTOR): the map fills the view at the
// screen's resolution, and every line of a mark is equally thick all along.
TEST_F(ToolDialogTest, HiDpiMarksAreEvenlyThickAndTheReadoutsCountMapPixels) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    QTest::mouseClick(Control<QCheckBox>(ControlId::Routes), Qt::LeftButton);
    Type(ControlId::Lon1, "12.5054");
    Type(ControlId::Lat1, "41.8901");
    EXPECT_EQ(Readout(ControlId::PX1), "339");
    EXPECT_EQ(Readout(ControlId::PY1), "78");

    const QImage shown = dialog.MapView()->grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    ASSERT_EQ(shown.width(), qRound(635 * scale));
    const int thickness = std::max(1, qRound(scale));
    const auto red = [&](int x, int y) { return shown.pixel(x, y) == kRed; };
    // Across the horizontal arm (map columns 319 to 358, away from the centre), and across
    // the vertical one (map rows 58 to 97).
    for (int mapX : {320, 325, 330, 335, 344, 350, 355}) {
        for (int dx = qRound(mapX * scale); dx < qRound((mapX + 1) * scale); ++dx) {
            int count = 0;
            for (int dy = qRound(70 * scale); dy < qRound(87 * scale); ++dy) {
                count += red(dx, dy) ? 1 : 0;
            }
            EXPECT_EQ(count, thickness) << "device column " << dx << " at " << scale;
        }
    }
    for (int mapY : {60, 65, 70, 74, 83, 90, 95}) {
        for (int dy = qRound(mapY * scale); dy < qRound((mapY + 1) * scale); ++dy) {
            int count = 0;
            for (int dx = qRound(330 * scale); dx < qRound(348 * scale); ++dx) {
                count += red(dx, dy) ? 1 : 0;
            }
            EXPECT_EQ(count, thickness) << "device row " << dy << " at " << scale;
        }
    }
    // The key pixels still show the window's background, at every resolution.
    EXPECT_EQ(shown.pixel(qRound(5 * scale), qRound(5 * scale)),
              dialog.palette().window().color().rgb());
}

// Named Hi… so that it runs at 1.5x and 2x too. The window's backing store after a series of
// small updates (nudges, a new label, the aids) must hold what painting the whole window
// afresh gives: every part painted from a kept image must be as the live paint would be.
TEST_F(ToolDialogTest, HiDpiSmallUpdatesLeaveWhatAWholePaintGives) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Type(ControlId::Lon1, "12.5054");
    Type(ControlId::Lat1, "41.8901");
    Type(ControlId::Lon2, "-0.1264");
    Type(ControlId::Lat2, "51.5086");
    QApplication::processEvents();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a nudge right", [&] { Click(ControlId::Right); }},
        {"a nudge up by ten", [&] { Click(ControlId::Up, Qt::ShiftModifier); }},
        {"the routes hidden",
         [&] { QTest::mouseClick(Control<QCheckBox>(ControlId::Routes), Qt::LeftButton); }},
        {"the loupes",
         [&] {
             window.Controller().SetLoupesShown(true);
             dialog.Render();
         }},
        {"the graticule as well",
         [&] {
             window.Controller().SetGraticuleShown(true);
             dialog.Render();
         }},
        {"a nudge left", [&] { Click(ControlId::Left); }},
        {"the mouse over the map", [&] { QTest::mouseMove(dialog.MapView(), QPoint(200, 100)); }},
        {"the loupes and the graticule gone",
         [&] {
             window.Controller().SetLoupesShown(false);
             window.Controller().SetGraticuleShown(false);
             dialog.Render();
         }},
        {"the routes shown",
         [&] { QTest::mouseClick(Control<QCheckBox>(ControlId::Routes), Qt::LeftButton); }},
        {"a nudge down", [&] { Click(ControlId::Down); }},
    };
    for (const auto& [step, act] : steps) {
        act();
        QApplication::processEvents();
        EXPECT_TRUE(testing::HoldsAFreshPaint(dialog)) << "after " << step;
    }
}

}  // namespace
}  // namespace maputil
