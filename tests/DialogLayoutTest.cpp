/*
 * Builds the tool's dialog and holds its layout to fixed numbers and to font and style metrics.
 * The fixture gives each of its tests a fresh window, and most of them walk the control template
 * or a list of control ids, look up the live widget by id and compare what it shows with the room
 * it has. The start-up tests need no fixture: they check how a requested style is recognised and
 * that the lists keep their narrow arrow under an application-wide style. Two tests change
 * process-wide state, the style and an environment variable, and put it back before they end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "resources/ToolDialogTemplate.h"
#include "shell/CompactComboStyle.h"
#include "shell/DialogUnits.h"
#include "shell/MapWidget.h"
#include "shell/Startup.h"
#include "shell/ToolAssembly.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

namespace maputil {
namespace {

TEST(DialogUnits, ConvertLikeTheEightPointDialogFont) {
    // The expected values fit a horizontal factor of 6/4 and a vertical one of 13/8, rounded to
    // the nearest pixel with halves going up. So 435 units across are 652.5, hence 653, and 287
    // units down are 466.375, hence 466.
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
    // The order matters: members are initialised as declared, and the reference below is taken
    // from this object, so the window must exist first. It also owns the prompts used by the
    // message box test.
    ToolAssembly window;
    ToolDialog& dialog = window.Dialog();
};

TEST_F(DialogLayout, WindowAndMapViewHaveTheirFixedPlaces) {
    // These are the 435 by 287 units of the conversion test turned into pixels. Equal minimum and
    // maximum sizes then keep the user from resizing the window.
    EXPECT_EQ(dialog.size(), QSize(653, 466));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(dialog.windowTitle().startsWith("Vantorra map utility"));
    EXPECT_EQ(dialog.MapView()->geometry(), QRect(8, 8, 635, 292));
    // Nothing but the map view lies in the area above the controls.
    for (const ControlTemplate& control : ToolDialogTemplate().controls) {
        if (control.kind != ControlKind::MapFrame) {
            // Checked in units and again in pixels, because rounding could still close a gap that
            // the template has. A control at 190 units starts at 308.75, rounded to pixel 309,
            // while the map view's last row is 8 + 292 - 1 = 299.
            EXPECT_GE(control.rect.y, 190) << control.id;
            EXPECT_GE(DialogUnitsToPixels(control.rect).top(),
                      dialog.MapView()->geometry().bottom());
        }
    }
    // No folder has been opened at this point, so there is no change that could be written.
    EXPECT_FALSE(dialog.Control(ControlId::Write)->isEnabled());
    EXPECT_FALSE(ProgramIcon().isNull());
}

TEST_F(DialogLayout, EveryTextFitsItsControl) {
    // QFontInfo reports the font really in use, not the one requested. With a substitute every
    // width below would be measured in the wrong font, so the test stops here.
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
        // This is the width on a single line. The switch adds what the style draws beside the
        // text; the two label kinds ignore the sum and are measured wrapped instead.
        int needed = metrics.horizontalAdvance(text);
        switch (control.kind) {
            case ControlKind::DefaultPushButton:
            case ControlKind::PushButton:
                // The product is taken before the integer division, so a margin of 6 adds 4 pixels
                // and one of 5 adds 3.
                needed += 2 * style->pixelMetric(QStyle::PM_ButtonMargin) / 3;
                break;
            case ControlKind::MultiLineCheckBox:
                needed += style->pixelMetric(QStyle::PM_IndicatorWidth) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
                break;
            case ControlKind::GroupBox:
                // A group box title is drawn into the frame, so two average characters are allowed
                // for the space around it.
                needed += 2 * metrics.averageCharWidth();
                break;
            default:
                break;
        }
        if (control.kind == ControlKind::Text || control.kind == ControlKind::RightAlignedText) {
            // The height of 1000 is just ample room to wrap into; the real limit is the box height
            // checked below. The width still needs its own check, since wrapping breaks between
            // words and a single long word can stick out.
            const QRect wrapped =
                metrics.boundingRect(QRect(0, 0, box.width(), 1000), Qt::TextWordWrap, text);
            EXPECT_LE(wrapped.width(), box.width()) << control.text;
            EXPECT_LE(wrapped.height(), box.height()) << control.text;
        } else {
            EXPECT_LE(needed, box.width()) << control.text;
            EXPECT_LE(metrics.height(), box.height()) << control.text;
        }
    }
    // The example an empty Lon or Lat field shows.
    for (const int id : {ControlId::Lon1, ControlId::Lat1, ControlId::Lon2, ControlId::Lat2}) {
        auto* field = static_cast<QLineEdit*>(dialog.Control(id));
        QStyleOptionFrame option;
        option.initFrom(field);
        // The style says what is left inside the frame for text. Four pixels of that are kept free
        // in the comparison, so the example does not touch the edges.
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, field);
        // An empty placeholder has no width and would pass the fit check without showing anything.
        ASSERT_FALSE(field->placeholderText().isEmpty()) << id;
        EXPECT_LE(metrics.horizontalAdvance(field->placeholderText()), room.width() - 4) << id;
    }
}

TEST_F(DialogLayout, EveryListEntryFitsItsClosedList) {
    testing::TempFolder folder;
    // The names run from ordinary ones to the widest letters and to one that cannot fit. Since the
    // item's own text is measured further down, the last passes only if the list holds a shortened
    // text for it.
    const std::string names[] = {"World", "Europe", "Dark Green", "WWWWWWWWWWWW",
                                 "A map whose name is far too long for the closed list"};
    for (const std::string& name : names) {
        // Each map needs both a calibration and an image to be listed. The image has the size of
        // the map view, 635 by 292.
        folder.Write(name + ".cfg", testing::CalibrationText(317, 146, "1.7639", "1.6222"));
        testing::SaveImage(testing::SolidImage(635, 292, Qt::blue), folder / (name + ".jpg"),
                           "PNG");
    }
    ASSERT_TRUE(dialog.OpenTool(folder.Path()));
    // The loop over the entries would pass on an empty list, so the number of maps is checked
    // first; the colour list gets the same check at the end.
    ASSERT_EQ(static_cast<QComboBox*>(dialog.Control(ControlId::MapList))->count(), 5);
    for (const int id : {ControlId::MapList, ControlId::ColourList}) {
        auto* list = static_cast<QComboBox*>(dialog.Control(id));
        QStyleOptionComboBox option;
        option.initFrom(list);
        // The edit field is the part of the closed list left for text once the style has taken its
        // frame and arrow.
        const int room =
            list->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                .width();
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)), room)
                << list->itemText(i).toStdString() << " at " << dialog.devicePixelRatioF();
        }
    }
    EXPECT_EQ(static_cast<QComboBox*>(dialog.Control(ControlId::ColourList))->count(), 9);
}

TEST_F(DialogLayout, EveryControlHasANameAndEachEditItsLabel) {
    // Direct children only: the inner parts that Qt builds into its own widgets, such as a list's
    // view, need no name from this dialog.
    for (QWidget* widget : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << widget->metaObject()->className() << " at " << widget->x() << "," << widget->y();
    }
    const struct {
        int id;
        const char* text;  // of its label
        const char* name;
    } labels[] = {
        {ControlId::Lon1, "Lon1", "Lon1"},
        {ControlId::Lat1, "Lat1", "Lat1"},
        {ControlId::Lon2, "Lon2", "Lon2"},
        {ControlId::Lat2, "Lat2", "Lat2"},
        {ControlId::PX1, "PX", "Pixel x of point 1"},
        {ControlId::PY1, "PY", "Pixel y of point 1"},
        {ControlId::PX2, "PX", "Pixel x of point 2"},
        {ControlId::PY2, "PY", "Pixel y of point 2"},
    };
    // The visible label is too short to tell the two points apart, as PX stands beside both. The
    // buddy link therefore finds the label, and the accessible name is compared separately.
    for (const auto& [id, text, name] : labels) {
        const auto found = dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        const auto label = std::find_if(found.begin(), found.end(), [&, id = id](QLabel* l) {
            return l->buddy() == dialog.Control(id);
        });
        ASSERT_NE(label, found.end()) << id;
        EXPECT_EQ((*label)->text(), text) << id;
        EXPECT_EQ(dialog.Control(id)->accessibleName(), name) << id;
    }
}

TEST_F(DialogLayout, TabWalksTheControlsInTheTemplatesOrder) {
    std::vector<QWidget*> expected;
    for (const ControlTemplate& control : ToolDialogTemplate().controls) {
        QWidget* widget = dialog.Control(control.id);
        // The policy is a set of bits, so a widget that takes focus by click as well as by Tab
        // also counts. It does not depend on being enabled, which keeps the disabled Write button
        // in the list.
        if (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus)) {
            expected.push_back(widget);
        }
    }
    // Every control that does something: the template's numbered ones, the map included.
    const auto numbered =
        std::count_if(ToolDialogTemplate().controls.begin(), ToolDialogTemplate().controls.end(),
                      [](const ControlTemplate& control) { return control.id != NoControlId; });
    // A numbered control without Tab focus would be absent from both lists, and the comparison at
    // the end would not notice. This count does, and it comes before front() is used.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(numbered));
    std::vector<QWidget*> walked{expected.front()};
    // The focus chain is a ring, so the walk ends when it is back at its start. It also passes
    // through widgets outside the template, which are left out to compare the order alone.
    for (QWidget* next = expected.front()->nextInFocusChain(); next != expected.front();
         next = next->nextInFocusChain()) {
        if (std::find(expected.begin(), expected.end(), next) != expected.end()) {
            walked.push_back(next);
        }
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(DialogLayout, ReadoutsLookReadOnly) {
    const auto base = [&](int id) { return dialog.Control(id)->palette().color(QPalette::Base); };
    const QColor window = dialog.palette().color(QPalette::Window);
    for (const int id : {ControlId::PX1, ControlId::PY1, ControlId::PX2, ControlId::PY2}) {
        // A readout takes the window's colour as its background, while a field that can be edited
        // must stand out from it, as the check on Lon1 demands.
        EXPECT_EQ(base(id), window) << id;
    }
    EXPECT_NE(base(ControlId::Lon1), window);
}

TEST(Startup, AStyleAskedForIsHonoured) {
    // This first check counts on the environment variable being unset; it is set only for the last
    // one and removed afterwards, so that later tests do not see it.
    EXPECT_FALSE(StyleWasAskedFor({"map-utility"}));
    EXPECT_TRUE(StyleWasAskedFor({"map-utility", "-style", "Windows"}));
    EXPECT_TRUE(StyleWasAskedFor({"map-utility", "-style=Windows"}));
    EXPECT_TRUE(StyleWasAskedFor({"map-utility", "--style", "Windows"}));
    // The option must match as a whole word or up to the equals sign; a longer word that merely
    // begins with it does not count.
    EXPECT_FALSE(StyleWasAskedFor({"map-utility", "-styles"}));
    qputenv("QT_STYLE_OVERRIDE", "Windows");
    EXPECT_TRUE(StyleWasAskedFor({"map-utility"}));
    qunsetenv("QT_STYLE_OVERRIDE");
}

// The tool's start-up wraps the application's style in the lists' narrow arrow, so that no
// list gets a style of its own: a list's style change builds its popup before it is needed.
TEST(Startup, ListsTakeTheirArrowFromTheApplicationsStyle) {
    const auto roomAndPopups = [] {
        // The window is built inside the lambda, so each call makes its lists under the
        // application style of that moment.
        ToolAssembly window;
        std::vector<std::pair<int, bool>> lists;
        for (const int id : {ControlId::MapList, ControlId::ColourList}) {
            auto* list = static_cast<QComboBox*>(window.Dialog().Control(id));
            QStyleOptionComboBox option;
            option.initFrom(list);
            lists.emplace_back(list->style()
                                   ->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, list)
                                   .width(),
                               list->findChild<QAbstractItemView*>() != nullptr);
        }
        return lists;
    };
    const auto own = roomAndPopups();
    // QApplication takes ownership of the style and deletes it when the next one is set. The first
    // measurement has to be taken before this call.
    QApplication::setStyle(new CompactComboStyle(QStringLiteral("Fusion")));
    const auto shared = roomAndPopups();
    // The plain style returns before the checks, so later tests start from it whatever the results
    // are.
    QApplication::setStyle(QStringLiteral("Fusion"));
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(shared[i].first, own[i].first) << i;  // the same narrow arrow
        EXPECT_FALSE(shared[i].second) << i;            // and no popup built yet
    }
}

}  // namespace
}  // namespace maputil

namespace maputil {
namespace {

TEST_F(DialogLayout, MessageBoxesAndQuestionsUseTheWindowsFont) {
    dialog.show();
    std::vector<std::string> families;
    const auto answerBox = [&](QMessageBox::StandardButton button) {
        // The call that opens the box blocks until it is answered, so the click is queued
        // beforehand and runs in the box's own event loop. The button is captured by value because
        // this lambda has returned by then.
        QTimer::singleShot(0, [&, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            families.push_back(QFontInfo(box->font()).family().toStdString());
            box->button(button)->click();
        });
    };
    answerBox(QMessageBox::Ok);
    window.Prompts().ShowWarning(texts::MapCaption, texts::ImageUnloadable);
    answerBox(QMessageBox::No);
    EXPECT_EQ(window.Prompts().Ask(texts::WriteChange), Answer::No);
    // The outside change's box: each of its buttons gives its own answer.
    const std::pair<const char*, OutsideChangeAnswer> buttons[] = {
        {"Overwrite", OutsideChangeAnswer::Overwrite},
        {"Load the file's values", OutsideChangeAnswer::LoadFile},
        {"Cancel", OutsideChangeAnswer::Cancel}};
    for (const auto& [label, expected] : buttons) {
        const char* const text = label;  // a lambda cannot capture a structured binding in C++20
        QTimer::singleShot(0, [&, text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            families.push_back(QFontInfo(box->font()).family().toStdString());
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QString::fromUtf8(text)) {
                    button->click();
                }
            }
        });
        EXPECT_EQ(window.Prompts().AskAboutOutsideChange(texts::ChangedOutside), expected) << text;
    }
    // One warning, one question and three outside-change boxes make five entries, which also
    // proves that each queued click found its box.
    EXPECT_EQ(families, std::vector<std::string>(5, DialogFontFamily));
}

}  // namespace
}  // namespace maputil

namespace maputil {
namespace {}  // namespace
}  // namespace maputil
