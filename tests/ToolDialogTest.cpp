#include "shell/ToolDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "resources/ToolDialogTemplate.h"
#include "shell/MapWidget.h"
#include "shell/ToolAssembly.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

namespace maputil {
namespace {

using testing::CalibrationText;
using testing::SaveImage;
using testing::SolidImage;

struct Message {
    QMessageBox::Icon icon;
    std::string caption;
    std::string text;
};

constexpr QRgb kSea = 0xFF'0A3C78;
constexpr QRgb kRed = 0xFF'DC0000;

// The world map of the fixture: one colour, with a square of transparent pixels in its
// top-left corner. Saved as PNG (under the .jpg name) so the key pixels stay exact.
QImage WorldImage() {
    return SolidImage(635, 292, QColor(kSea), 40, QColor(255, 0, 255));
}

class ToolDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.Prompts().SetMessageSink(
            [this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
                messages.push_back({icon, caption.toStdString(), text.toStdString()});
            });
        window.Prompts().SetQuestionSink([this](const QString& question) {
            questions.push_back(question.toStdString());
            return answer;
        });
    }

    void AddMap(const std::string& name, int zeroX, int zeroY, const QImage& image = WorldImage()) {
        folder.Write(name + ".cfg", CalibrationText(zeroX, zeroY, "1.7639", "1.6222"));
        SaveImage(image, folder / (name + ".jpg"), "PNG");
    }

    bool Open() {
        const bool open = dialog.OpenTool(folder / "map-utility");
        if (open) {
            dialog.show();
            QApplication::setActiveWindow(&dialog);
        }
        return open;
    }

    template <typename T = QWidget>
    T* Control(int id) {
        return static_cast<T*>(dialog.Control(id));
    }

    void Click(int id, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(Control<QPushButton>(id), Qt::LeftButton, modifiers);
    }

    // Types into a Lon/Lat field, without Enter.
    void Type(int id, const QString& text) {
        auto* edit = Control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    void Choose(int listId, const QString& text) {
        auto* list = Control<QComboBox>(listId);
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    QString Readout(int id) { return Control<QLineEdit>(id)->text(); }
    QRgb Shown(int x, int y) { return dialog.MapView()->grab().toImage().pixel(x, y); }
    MapCalibration Calibration() { return window.Controller().Calibration(); }

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& message : messages) {
            captions.push_back(message.caption);
        }
        return captions;
    }

    testing::TempFolder folder;
    ToolAssembly window;
    ToolDialog& dialog = window.Dialog();
    std::vector<Message> messages;
    std::vector<std::string> questions;
    Answer answer = Answer::Cancel;
};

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
    EXPECT_EQ(window.Controller().CurrentScene().label.text.rfind("lon ", 0), 0u);
    QTest::mouseMove(map, QPoint(700, 150));
    EXPECT_EQ(window.Controller().CurrentScene().label.text.rfind("zero 817, 146", 0), 0u)
        << window.Controller().CurrentScene().label.text;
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
    EXPECT_EQ(messages[0].text, "Error, the jpg background of the map must be 635x292");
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
    dialog.close();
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
    EXPECT_EQ(dialog.Run(folder / "map-utility"), 0);
    EXPECT_TRUE(guard.isActive());
    EXPECT_FALSE(shown);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Error Map"});
    EXPECT_EQ(messages[0].text, "Error with map directory, unable to load map");
    EXPECT_TRUE(dialog.ToolClosed());
}

TEST_F(ToolDialogTest, RefreshAfterTheFolderEmptiedClosesTheTool) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    std::filesystem::remove(folder / "World.cfg");
    folder.Write("World.cfg", "no keys");
    Click(ControlId::Refresh);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Error Map"});
    EXPECT_EQ(messages[0].text, "Error no map found in map directory");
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
    EXPECT_EQ(lon->completer()->currentCompletion(), "Rome");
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

}  // namespace
}  // namespace maputil

namespace maputil {
namespace {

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
