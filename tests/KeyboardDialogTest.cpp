/*
 * Drives the tool's window with key presses sent to whichever control holds the focus, and checks
 * that a calibration can be typed, pinned, fitted and written without the mouse. The fixture's
 * helpers move the focus by Tab, replace a field's text and choose entries from the menu that
 * Shift+F10 opens; the tests then compare pins, readouts, window title and catalogue. What the
 * tool asks and tells is collected in questions and messages, so a test sets answer before the key
 * that asks and clears questions between uses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "resources/ToolDialogTemplate.h"
#include "shell/MapWidget.h"
#include "support/ToolDialogFixture.h"

namespace maputil {
namespace {

using testing::ToolDialogTest;

// Counts the mouse's events anywhere in the application: a keyboard-only use has none.
class MouseWatch : public QObject {
  public:
    // Installed on qApp, the filter sees events before their receivers do, whichever widget they
    // are for.
    MouseWatch() { qApp->installEventFilter(this); }
    ~MouseWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                ++count;
                break;
            default:
                break;
        }
        // False lets the event go on to its receiver, so watching changes nothing.
        return false;
    }
    int count = 0;
};

class KeyboardDialog : public ToolDialogTest {
  protected:
    QWidget* Focused() const { return QApplication::focusWidget(); }

    // Forty presses bound the walk: a control that Tab cannot reach fails the test instead of
    // looping for ever. ASSERT_EQ leaves only this helper; the calling test goes on.
    void TabTo(QWidget* target) {
        for (int i = 0; i < 40 && Focused() != target; ++i) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
        }
        ASSERT_EQ(Focused(), target);
    }

    void TypeHere(const QString& text) {
        // Ctrl+A selects what the field holds, so the typed text replaces it and is not added to
        // it.
        QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Focused(), text);
    }

    // Shift+F10 on the focused control; the menu that opens is walked with the arrow keys to
    // the entry, which Return chooses. Returns the menu's entries and where it opened.
    QStringList MenuByKeys(const QString& entry, QPoint* openedAt = nullptr) {
        QStringList entries;
        bool chosen = false;
        // Set before the key press, because the menu is walked while that press is still being
        // handled. The lambda refers to locals of this method, so it has to run before the method
        // returns.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            for (QAction* action : menu->actions()) {
                entries << action->text();
            }
            if (openedAt != nullptr) {
                *openedAt = menu->pos();
            }
            // An empty entry skips the walk, so the menu is only listed. Otherwise each Down is
            // followed by a look at the active entry, for at most 30 presses.
            for (int i = 0; i < 30 && !entry.isEmpty(); ++i) {
                QTest::keyClick(menu, Qt::Key_Down);
                if (menu->activeAction() != nullptr && menu->activeAction()->text() == entry) {
                    chosen = true;
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            // Reached when nothing was chosen; an open menu would keep the focus and take the keys
            // that follow.
            menu->close();
        });
        QTest::keyClick(Focused(), Qt::Key_F10, Qt::ShiftModifier);
        QApplication::setActiveWindow(&dialog);  // as it is again once a menu has closed
        // Fails when an entry was asked for but not reached, which includes the case that no menu
        // opened.
        EXPECT_EQ(chosen, !entry.isEmpty()) << entry.toStdString();
        return entries;
    }
};

// Rome and New York typed, pinned at their crosses, each pin put right with Alt+arrows, the
// calibration fitted and written: keys alone, from the focus the tool opens with.
TEST_F(KeyboardDialog, ACalibrationFromTheKeyboardAlone) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    // Made after Open, so only events from here on are counted.
    const MouseWatch mouse;
    ASSERT_EQ(Focused(), Control(ControlId::Lon1));
    TypeHere("12.5054");
    TabTo(Control(ControlId::Lat1));
    TypeHere("41.8901");
    TabTo(Control(ControlId::Lon2));
    TypeHere("-73.9621");
    TabTo(Control(ControlId::Lat2));
    TypeHere("40.7702");
    TabTo(dialog.MapView());

    MenuByKeys("Pin point 1 at its cross");
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(Focused(), Qt::Key_Right, Qt::AltModifier);
    }
    QTest::keyClick(Focused(), Qt::Key_Up, Qt::AltModifier);
    MenuByKeys("Pin point 2 at its cross");
    QTest::keyClick(Focused(), Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(Focused(), Qt::Key_Down, Qt::AltModifier);
    // Point 1: cross (339, 78), six steps right and one up give (345, 77). Point 2: cross (186,
    // 79), Shift makes the step left 10 pixels, and one step down gives (176, 80). The calibration
    // stays as it was until the fit.
    EXPECT_EQ(window.Controller().CurrentScene().points[0].pin, (PixelPoint{345, 77}));
    EXPECT_EQ(window.Controller().CurrentScene().points[1].pin, (PixelPoint{176, 80}));
    EXPECT_EQ(Calibration(), (MapCalibration{317, 146, 1.7639f, 1.6222f}));

    MenuByKeys("Fit the calibration to both pins");
    // Two pins settle a zero and a ratio on each axis, so both points land on their pins exactly.
    // The x ratio becomes (345 - 176) / (12.5054 + 73.9621), about 1.95.
    EXPECT_EQ(Readout(ControlId::PX1) + "," + Readout(ControlId::PY1), "345,77");
    EXPECT_EQ(Readout(ControlId::PX2) + "," + Readout(ControlId::PY2), "176,80");
    QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialog.MapView()->Label(), "Wrote World.cfg");
    EXPECT_FALSE(dialog.windowTitle().endsWith(" *"));
    EXPECT_EQ(window.Controller().Catalogue().FindMapEntry("World")->calibration, Calibration());
    // Shows that the fit did change the values; without this the comparison with the catalogue
    // could pass on the old ones.
    EXPECT_NE(Calibration(), (MapCalibration{317, 146, 1.7639f, 1.6222f}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(mouse.count, 0);
}

TEST_F(KeyboardDialog, TheKeyboardsMenuOnTheMapOpensAtCrossOneOrTheMiddleAndPinsThere) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Type(ControlId::Lon2, "-73.9621");
    Type(ControlId::Lat2, "40.7702");
    dialog.MapView()->setFocus();
    QPoint at;
    // Where the screen's edge is near, the menu is moved left to fit it; its row stays.
    const auto opensAt = [&](QPoint place) {
        // The rows must agree exactly, while the column may lie up to 199 pixels further left.
        const QPoint expected = dialog.MapView()->mapToGlobal(place);
        EXPECT_EQ(at.y(), expected.y());
        EXPECT_LE(at.x(), expected.x());
        EXPECT_GT(at.x(), expected.x() - 200);
    };
    MenuByKeys("Pin point 2 here", &at);
    // Point 1 has no coordinates yet, so the middle serves: 634 / 2 = 317 and 291 / 2 = 145 in
    // whole pixels. The cross of point 2 is not used, though it has one.
    opensAt(QPoint(317, 145));
    EXPECT_EQ(window.Controller().CurrentScene().points[1].pin, (PixelPoint{317, 145}));

    Type(ControlId::Lon1, "12.5054");
    Type(ControlId::Lat1, "41.8901");
    dialog.MapView()->setFocus();
    MenuByKeys("Pin point 2 here", &at);
    opensAt(QPoint(339, 78));
    EXPECT_EQ(window.Controller().CurrentScene().points[1].pin, (PixelPoint{339, 78}));
}

TEST_F(KeyboardDialog, ShiftF10OpensTheFocusedControlsMenu) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    const struct {
        int id;
        const char* entry;
    } cases[] = {
        {ControlId::MapView, "Undo"},
        {ControlId::MapList, "Maps not listed\u2026"},
        {ControlId::Lon1, "Cities"},
    };
    for (const auto& c : cases) {
        Control(c.id)->setFocus();
        // No entry is named, so the menu is listed and closed without choosing anything.
        EXPECT_TRUE(MenuByKeys({}).contains(c.entry)) << c.entry;
    }
}

TEST_F(KeyboardDialog, HelpNamesEveryKeyOfTheWindowAndEveryEntryOfTheMapsMenu) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Click(ControlId::Help);
    ASSERT_EQ(messages.size(), 1u);
    const QString help = QString::fromStdString(messages[0].text);
    for (QAction* action : dialog.actions()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            EXPECT_TRUE(help.contains(keys.toString())) << keys.toString().toStdString();
        }
    }
    dialog.MapView()->setFocus();
    // Entries without text, such as separators, have nothing to look up and are passed over.
    for (const QString& entry : MenuByKeys({})) {
        // The entries of point 2 are named with those of point 1.
        if (!entry.isEmpty() && !entry.contains(QLatin1Char('2'))) {
            EXPECT_TRUE(help.contains(entry)) << entry.toStdString();
        }
    }
}

// Ctrl+S, F1, F5, Ctrl+Q and the close box do what their buttons do and ask what they ask.
TEST_F(KeyboardDialog, TheUsualKeysAndTheCloseBoxGoThroughTheirButtonsCommands) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(Focused(), Qt::Key_F5); },
        [&] { QTest::keyClick(Focused(), Qt::Key_Q, Qt::ControlModifier); },
        [&] { dialog.close(); },
    };
    // Cancel must leave the window open with its change still unwritten.
    answer = Answer::Cancel;
    for (const auto& way : ways) {
        questions.clear();
        // A change to the calibration gives each way something to ask about.
        Click(ControlId::Up);
        way();
        EXPECT_EQ(questions, std::vector<std::string>{"Write the change to World.cfg?"});
        EXPECT_FALSE(dialog.ToolClosed());
        EXPECT_TRUE(dialog.isVisible());
    }
    // The change is still unwritten here; Escape must not close the window either.
    QTest::keyClick(Focused(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(Focused(), Qt::Key_F1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Help");
    QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dialog.windowTitle().endsWith(" *"));
    EXPECT_EQ(window.Controller().Catalogue().FindMapEntry("World")->calibration, Calibration());

    // With a new change pending, No lets the window close after that one question.
    questions.clear();
    Click(ControlId::Up);
    answer = Answer::No;
    dialog.close();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(dialog.ToolClosed());
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace maputil
