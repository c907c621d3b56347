/*
 * Runs the tool's dialog with its German translations installed and compares what it shows with
 * the .ts file, read here independently of the translators. The suite installs the translations
 * once, before any of its dialogs exists; each test then opens a window on one map and looks up
 * its expected texts by context and English source. The tests cover controls and menu, the room
 * each text needs, accessibility texts and tips, and message boxes. Menus and questions block
 * while open, so a timer queued beforehand reads and closes them.
 */
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QXmlStreamReader>
#include <map>
#include <utility>

#include "geometry/ColourPalette.h"
#include "resources/ToolDialogTemplate.h"
#include "resources/ToolTexts.h"
#include "shell/DialogUnits.h"
#include "shell/QtText.h"
#include "shell/ToolControls.h"
#include "shell/Translations.h"
#include "support/ToolDialogFixture.h"

namespace maputil::testing {
namespace {

// The translations of the committed German .ts file, by context and source text.
std::map<std::pair<QString, QString>, QString> GermanTexts() {
    QFile file(QStringLiteral(MAP_UTILITY_GERMAN_TS));
    // An ASSERT can't be used in a function that returns a value, so a failed open is recorded and
    // the reading goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::map<std::pair<QString, QString>, QString> texts;
    QString context;
    QString source;
    // readNextStartElement also returns false at the end of an enclosing element, so atEnd decides
    // when to stop. This walks the nested contexts and messages as one flat sequence, and a parse
    // error ends it too.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) {
            continue;
        }
        // A context's name comes before its messages and a source before its translation, so both
        // values remembered here are the right key when the translation arrives.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            texts[{context, source}] = xml.readElementText();
        }
    }
    return texts;
}

// The window as a user under de_DE meets it: every text the .ts file's translation.
class GermanWindow : public ToolDialogTest {
  protected:
    // Runs before the first fixture object is built, so the dialog's texts are already translated
    // when its controls are made.
    static void SetUpTestSuite() {
        // The tool's start-up does the same with the user's locale, which ctest sets to de_DE.
        ASSERT_EQ(QLocale::system().language(), QLocale::German);
        InstallTranslations(*QCoreApplication::instance(), QLocale::system());
    }

    // The map must be in the folder before the window opens; its 317 and 146 return in the label
    // checked below.
    void SetUp() override {
        ToolDialogTest::SetUp();
        AddMap("World", 317, 146);
        ASSERT_TRUE(Open());
    }

    // For texts kept in the shared texts context. A missing entry gives "(none)", so it fails the
    // comparison instead of matching an English text left untranslated.
    QString Core(std::string_view english) const {
        const auto it = german.find({texts::TextsContext, Text(english)});
        return it == german.end() ? QStringLiteral("(none)") : it->second;
    }
    // The same lookup for texts that belong to the dialog class itself; the context is part of the
    // key, so the two are not interchangeable.
    QString Window(const char* english) const {
        const auto it = german.find({QStringLiteral("maputil::ToolDialog"), english});
        return it == german.end() ? QStringLiteral("(none)") : it->second;
    }

    // Read anew for each test, as each gets its own fixture object.
    const std::map<std::pair<QString, QString>, QString> german = GermanTexts();
};

TEST_F(GermanWindow, ShowsEveryControlAndMenuInGerman) {
    EXPECT_TRUE(dialog.windowTitle().startsWith(Core(texts::Caption) + u' '));
    for (const ControlTemplate& control : ToolDialogTemplate().controls) {
        if (control.text.empty()) {
            continue;
        }
        // The template gives no widget, only a rectangle, so the control is found by its pixel
        // geometry. If none matches, the shown text stays empty and the comparison fails.
        const QWidget* widget = nullptr;
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            if (child->geometry() == DialogUnitsToPixels(control.rect)) {
                widget = child;
            }
        }
        QString shown;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            shown = button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            shown = label->text();
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
            shown = frame->title();
        }
        EXPECT_EQ(shown, Core(control.text)) << control.text;
    }
    auto* colours = Control<QComboBox>(ControlId::ColourList);
    ASSERT_EQ(colours->count(), static_cast<int>(ColourListOrder.size()));
    for (int i = 0; i < colours->count(); ++i) {
        // Each item carries its English name as data beside the German text it shows, and that
        // name is the key for the lookup.
        EXPECT_EQ(colours->itemText(i),
                  Core(colours->itemData(i, BytesRole).toByteArray().toStdString()));
    }
    // The numbers keep their decimal point in the German label; only the words around them change.
    EXPECT_EQ(dialog.MapView()->Label(), Core(texts::LabelZeroPoint)
                                             .replace("%1", "317")
                                             .replace("%2", "146")
                                             .replace("%3", "1.7639")
                                             .replace("%4", "1.6222"));

    QStringList menu;
    // Has to be queued before the event is sent: the menu's own event loop runs it while sendEvent
    // waits, and closing the popup lets sendEvent return. The ASSERT leaves only the lambda, not
    // the test.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (const QAction* action : popup->actions()) {
            if (!action->isSeparator()) {
                menu << action->text();
            }
        }
        popup->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10),
                              dialog.MapView()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(dialog.MapView(), &request);
    // Order counts, and separators were left out above. Entries for a point appear once for each
    // of the two, with its number filled in.
    const QStringList expected = {Window("Undo"),
                                  Window("Redo"),
                                  Window("Revert to file"),
                                  Window("Loupes"),
                                  Window("Graticule"),
                                  Window("Show coastlines"),
                                  Window("Pin point %1 here").arg(1),
                                  Window("Pin point %1 here").arg(2),
                                  Window("Pin point %1 at its cross").arg(1),
                                  Window("Pin point %1 at its cross").arg(2),
                                  Window("Move the zero point to pin %1").arg(1),
                                  Window("Move the zero point to pin %1").arg(2),
                                  Window("Fit the calibration to both pins"),
                                  Window("Fit the calibration to the coastlines"),
                                  Core(texts::CalibrationMenu),
                                  Window("Open folder\u2026")};
    EXPECT_EQ(menu, expected);
}

// German runs longer than English: each text the window shows in a control of the template's
// size still fits it (a label may wrap within its box; a button's, check box's or frame's line
// may not), as do the fields' examples and the colours' names.
TEST_F(GermanWindow, EveryTextFitsItsControl) {
    const QFontMetrics metrics(dialog.font());
    const QStyle* style = dialog.style();
    // Direct children only, which leaves out the inner widgets that Qt builds inside a control.
    for (QWidget* widget : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect box = widget->geometry();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // The height of 1000 lets the text wrap as far as it needs, so the result can exceed
            // the box and be caught. Its width exceeds the box when a single word is too long to
            // wrap.
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, box.width(), 1000),
                                                       Qt::TextWordWrap, label->text());
            EXPECT_LE(wrapped.width(), box.width()) << label->text().toStdString();
            EXPECT_LE(wrapped.height(), box.height()) << label->text().toStdString();
            continue;
        }
        QString line;
        // The width the control uses for anything but its text. Kinds not handled below keep an
        // empty line and zero, and so pass.
        int needed = 0;
        // Must come before the QAbstractButton branch, which would match a check box too and miss
        // the room its indicator takes.
        if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
            line = check->text();
            needed = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            line = button->text();
            needed = 2 * style->pixelMetric(QStyle::PM_ButtonMargin) / 3;
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
            line = frame->title();
            needed = 2 * metrics.averageCharWidth();
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(field);
            line = field->placeholderText();
            // Box width less the style's contents width is what the frame takes, plus 4 pixels to
            // spare: with a box of 60 and contents of 54, needed is 10 and the example may be 50
            // wide.
            needed = box.width() + 4 -
                     style->subElementRect(QStyle::SE_LineEditContents, &option, field).width();
        }
        EXPECT_LE(metrics.horizontalAdvance(line) + needed, box.width()) << line.toStdString();
    }
    auto* colours = Control<QComboBox>(ControlId::ColourList);
    QStyleOptionComboBox option;
    option.initFrom(colours);
    // The part of the combo box left for text once its frame and arrow are taken off. Every colour
    // is measured against it, not only the one selected.
    const int room =
        colours->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, colours)
            .width();
    for (int i = 0; i < colours->count(); ++i) {
        EXPECT_LE(colours->fontMetrics().horizontalAdvance(colours->itemText(i)), room)
            << colours->itemText(i).toStdString();
    }
}

// The names and tips a screen reader and the mouse give, in German too.
TEST_F(GermanWindow, ExplainsItsControlsInGerman) {
    const char* const left = "Move the zero point left (Left arrow; Shift 10, Ctrl 100)";
    EXPECT_EQ(Control<QPushButton>(ControlId::Left)->accessibleName(), Window(left));
    EXPECT_EQ(Control<QPushButton>(ControlId::Left)->toolTip(), Window(left));
    EXPECT_EQ(dialog.MapView()->accessibleName(), Window("Map view"));
    // The source must match the .ts entry character for character, or the lookup gives "(none)".
    EXPECT_EQ(Control<QLineEdit>(ControlId::Lat2)->toolTip(),
              Window("Latitude of point %1: decimal degrees (41.9028 or 41,9028), 41\u00b0"
                     "54'10\"N, 41 54 10 N, or a pasted pair such as 41.9028, 12.4964. A "
                     "city's name, such as Rome, works too.")
                  .arg(2));
    // The map as a screen reader reads it, its label included.
    const QString described = dialog.MapView()->accessibleDescription();
    // These German words are written out, so they would also catch a .ts file whose translations
    // were still English.
    EXPECT_TRUE(described.startsWith(QStringLiteral("Karte "))) << described.toStdString();
    EXPECT_TRUE(described.contains(QStringLiteral("Beschriftung: Null ")))
        << described.toStdString();
}

// The warnings and Help in German, and Qt's own buttons of a question too.
TEST_F(GermanWindow, AsksAndWarnsInGerman) {
    // 200 lies outside the longitude range while 10 is a valid latitude, so Enter gives one
    // warning, for point 1; Help adds the second message.
    Type(ControlId::Lon1, "200");
    Type(ControlId::Lat1, "10");
    QTest::keyClick(Control<QLineEdit>(ControlId::Lat1), Qt::Key_Return);
    Click(ControlId::Help);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(Text(messages[0].caption), Core(texts::OutOfRangeCaption).replace("%1", "1"));
    EXPECT_EQ(Text(messages[0].text), Core(texts::OutOfRange));
    EXPECT_EQ(Text(messages[1].caption), Window("Help"));
    EXPECT_TRUE(Text(messages[1].text).startsWith(QStringLiteral("Dieses Werkzeug")));

    // Moving the zero point leaves an unwritten change, which is what makes Refresh ask its
    // question.
    Click(ControlId::Right);
    // Without a sink the question appears as a real QMessageBox, whose buttons can then be read.
    window.Prompts().SetQuestionSink({});
    QStringList buttons;
    QString question;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = box->text();
        for (const auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            buttons << box->button(button)->text();
        }
        // Cancel ends the box's event loop, so the click on Refresh can return.
        box->button(QMessageBox::Cancel)->click();
    });
    Click(ControlId::Refresh);
    EXPECT_EQ(question, Core(texts::WriteChange).replace("%1", "World"));
    // These come from Qt's own translations, not the tool's .ts file, so they are spelled out; the
    // ampersand marks the shortcut letter.
    EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
}

}  // namespace
}  // namespace maputil::testing
