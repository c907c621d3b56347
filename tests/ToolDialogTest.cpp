#include "shell/ToolDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "resources/ToolDialogTemplate.h"
#include "shell/MapWidget.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"
#include "view/MapImageLoader.h"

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
        dialog.SetMessageSink(
            [this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
                messages.push_back({icon, caption.toStdString(), text.toStdString()});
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

    // Types into a Lon/Lat field and presses Enter there.
    void Type(int id, const QString& text) {
        auto* edit = Control<QLineEdit>(id);
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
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

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& message : messages) {
            captions.push_back(message.caption);
        }
        return captions;
    }

    testing::TempFolder folder;
    QtMapImages images;
    ToolDialog dialog{images};
    std::vector<Message> messages;
};

TEST_F(ToolDialogTest, OpensOnWorldInRedWithRoutesTicked) {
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
    EXPECT_TRUE(messages.empty());
    // The first paint already shows the routes: rome's end box.
    EXPECT_EQ(Shown(339, 78), kRed);
}

TEST_F(ToolDialogTest, ShiftUpMovesTheCrossTenPixelsAndWriteSavesIt) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Control<QCheckBox>(ControlId::Routes)->setChecked(false);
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

    Click(ControlId::Write);
    EXPECT_FALSE(Control(ControlId::Write)->isEnabled());
    EXPECT_EQ(folder.Read("World.cfg"),
              "LongitudeZeroInPixel    =317\r\n"
              "LatitudeZeroInPixel     =136\r\n"
              "PixelRatioPerDegreeX    =1.7639\r\n"
              "PixelRatioPerDegreeY    =1.6222\r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ToolDialogTest, StepsFollowShiftAndCtrl) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Click(ControlId::Left, Qt::ControlModifier);
    Click(ControlId::Right, Qt::ShiftModifier | Qt::ControlModifier);
    Click(ControlId::Down);
    EXPECT_EQ(dialog.Controller().Calibration().LongitudeZeroInPixel, 227);
    EXPECT_EQ(dialog.Controller().Calibration().LatitudeZeroInPixel, 147);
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
    EXPECT_EQ(dialog.Controller().Calibration().LongitudeZeroInPixel, 317);
    EXPECT_EQ(dialog.Controller().CurrentMapName(), "World");
    EXPECT_EQ(Control<QComboBox>(ControlId::MapList)->currentText(), "Wide");
    dialog.RepaintMapView();
    EXPECT_EQ(Shown(300, 200), dialog.palette().window().color().rgb());
}

TEST_F(ToolDialogTest, AnOutOfRangePointWarnsOncePerPaint) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Type(ControlId::Lon1, "200");
    EXPECT_TRUE(messages.empty());  // Lat1 still empty: no point yet
    Type(ControlId::Lat1, "0");
    ASSERT_EQ(Captions(), std::vector<std::string>{"error longitude1 or latitude1 point"});
    EXPECT_EQ(messages[0].text,
              "longitude must be greater than -180.0 and lower than 180.0\n"
              "latitude must be greater than -90.0 and lower than 90.0");
    EXPECT_EQ(Readout(ControlId::PX1), "");

    Click(ControlId::Up);
    EXPECT_EQ(messages.size(), 2u);
    // The platform asking the view to paint again shows the frame; it does not warn again.
    dialog.MapView()->repaint();
    dialog.repaint();
    EXPECT_EQ(messages.size(), 2u);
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
    EXPECT_EQ(dialog.Controller().CurrentBitmap(), nullptr);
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
    EXPECT_EQ(dialog.Controller().CurrentBitmap(), nullptr);
    EXPECT_TRUE(messages.empty());
    Choose(ControlId::MapList, "World2");
    EXPECT_EQ(dialog.Controller().CurrentMapName(), "World2");
}

}  // namespace
}  // namespace maputil
