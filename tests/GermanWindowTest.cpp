#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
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
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::map<std::pair<QString, QString>, QString> texts;
    QString context;
    QString source;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) {
            continue;
        }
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
    static void SetUpTestSuite() {
        // The tool's start-up does the same with the user's locale, which ctest sets to de_DE.
        ASSERT_EQ(QLocale::system().language(), QLocale::German);
        InstallTranslations(*QCoreApplication::instance(), QLocale::system());
    }

    void SetUp() override {
        ToolDialogTest::SetUp();
        AddMap("World", 317, 146);
        ASSERT_TRUE(Open());
    }

    QString Core(std::string_view english) const {
        const auto it = german.find({texts::TextsContext, Text(english)});
        return it == german.end() ? QStringLiteral("(none)") : it->second;
    }
    QString Window(const char* english) const {
        const auto it = german.find({QStringLiteral("maputil::ToolDialog"), english});
        return it == german.end() ? QStringLiteral("(none)") : it->second;
    }

    const std::map<std::pair<QString, QString>, QString> german = GermanTexts();
};

TEST_F(GermanWindow, ShowsEveryControlAndMenuInGerman) {
    EXPECT_TRUE(dialog.windowTitle().startsWith(Core(texts::Caption) + u' '));
    for (const ControlTemplate& control : ToolDialogTemplate().controls) {
        if (control.text.empty()) {
            continue;
        }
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
        EXPECT_EQ(colours->itemText(i),
                  Core(colours->itemData(i, BytesRole).toByteArray().toStdString()));
    }
    EXPECT_EQ(dialog.MapView()->Label(), Core(texts::LabelZeroPoint)
                                             .replace("%1", "317")
                                             .replace("%2", "146")
                                             .replace("%3", "1.7639")
                                             .replace("%4", "1.6222"));

    QStringList menu;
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
    const QStringList expected = {Window("Undo"),
                                  Window("Redo"),
                                  Window("Revert to file"),
                                  Window("Loupes"),
                                  Window("Graticule"),
                                  Window("Pin point %1 here").arg(1),
                                  Window("Pin point %1 here").arg(2),
                                  Window("Move the zero point to pin %1").arg(1),
                                  Window("Move the zero point to pin %1").arg(2),
                                  Window("Fit the calibration to both pins")};
    EXPECT_EQ(menu, expected);
}

// The warnings and Help in German, and Qt's own buttons of a question too.
TEST_F(GermanWindow, AsksAndWarnsInGerman) {
    Type(ControlId::Lon1, "200");
    Type(ControlId::Lat1, "10");
    QTest::keyClick(Control<QLineEdit>(ControlId::Lat1), Qt::Key_Return);
    Click(ControlId::Help);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(Text(messages[0].caption), Core(texts::OutOfRangeCaption).replace("%1", "1"));
    EXPECT_EQ(Text(messages[0].text), Core(texts::OutOfRange));
    EXPECT_EQ(Text(messages[1].caption), Window("Help"));
    EXPECT_TRUE(Text(messages[1].text).startsWith(QStringLiteral("Dieses Werkzeug")));

    Click(ControlId::Right);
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
        box->button(QMessageBox::Cancel)->click();
    });
    Click(ControlId::Refresh);
    EXPECT_EQ(question, Core(texts::WriteChange).replace("%1", "World"));
    EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
}

}  // namespace
}  // namespace maputil::testing
