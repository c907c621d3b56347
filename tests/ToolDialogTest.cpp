/*
 * Checks the life of the dialog from opening to closing: the state it starts in, the keys that
 * must not close it, and the failures that end it. Run loads the folder first and enters its modal
 * loop only if that gave a map; a later Refresh that finds none closes the open window. Message
 * boxes are recorded, so the tests read their captions and texts afterwards.
 */
#include "shell/ToolDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "resources/ToolDialogTemplate.h"
#include "support/ToolDialogFixture.h"

namespace maputil {
namespace {

using testing::kRed;
using testing::ToolDialogTest;

TEST_F(ToolDialogTest, OpensOnWorldInRedWithRoutesTickedAndTheFocusInLon1) {
    AddMap("World", 317, 146);
    AddMap("europe", 100, 200);
    ASSERT_TRUE(Open());
    auto* maps = Control<QComboBox>(ControlId::MapList);
    ASSERT_EQ(maps->count(), 2);
    // The list ignores case and the order of adding: by plain character codes "World" would come
    // before "europe". World is still the one selected, so the start map is not simply the first
    // entry.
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

TEST_F(ToolDialogTest, OnlyExitClosesTheTool) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Click(ControlId::Help);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_NE(messages[0].text.find("Shift"), std::string::npos);

    // A QDialog by default rejects itself on Escape and presses its default button on Return or
    // Enter, so each key could close the tool if the dialog left it to Qt.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(Control(ControlId::Lon1), Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.ToolClosed());

    Click(ControlId::Exit);
    EXPECT_TRUE(dialog.ToolClosed());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    // Closing also lets go of the loaded map image.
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
    // A single-shot timer turns inactive once it fires, so an active one proves that Run came back
    // without waiting in a loop.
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
    // The file exists but holds no keys, so the message differs from the one for a folder without
    // any .cfg file.
    folder.Write("World.cfg", "no keys");
    Click(ControlId::Refresh);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Error Map"});
    EXPECT_EQ(messages[0].text, "Error no map found in map directory\n" + folder.Path().string() +
                                    ": none of its calibration files gave a map (see \"Maps not "
                                    "listed\u2026\")");
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace maputil
