#include "shell/ReadoutField.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "support/CaseName.h"
#include "support/TestImages.h"

namespace maputil {
namespace {

// A window with a titled frame and a read-only field inside it, laid out as the tool's are:
// one with a plain read-only line edit, one with a ReadoutField. Both must look the same.
struct FramedField {
    explicit FramedField(bool readout) {
        window.resize(160, 70);
        frame = new QGroupBox(QStringLiteral("Zero point of the map, in pixels"), &window);
        frame->setGeometry(6, 4, 148, 60);
        if (readout) {
            field = new ReadoutField(&style, &window);
        } else {
            field = new QLineEdit(&window);
            field->setReadOnly(true);
        }
        field->setGeometry(20, 30, 41, 20);
        field->setFocusPolicy(Qt::ClickFocus);  // focused only where a case asks for it
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        field->setPalette(palette);
        window.show();
    }

    QImage Shown() {
        QApplication::setActiveWindow(&window);  // a focused field is drawn so only when active
        // Twice: the activation's focus change asks for a paint of its own.
        QApplication::processEvents();
        QApplication::processEvents();
        return testing::BackingStoreImage(window);
    }

    ReadoutField::PanelStyle style{QApplication::style()->name()};
    QWidget window;
    QGroupBox* frame = nullptr;
    QLineEdit* field = nullptr;
};

struct ReadoutCase {
    const char* name;
    const char* text;
    bool enabled;
    bool focus;
    // What changes after the first paint, beside the text.
    enum class Change {
        Nothing,
        FieldMoved,
        FrameMoved,
        WindowRecoloured,
        FrameTurnedOff,
        TextSetDirectly,
    } change;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int pixelSize = 0;      // of the field's font; 0 for the application's
    int maxLength = 32767;  // the line edit's own
};

class ReadoutFieldLooks : public ::testing::TestWithParam<ReadoutCase> {};

// Run at 1x here, and at 1.5x and 2x by ctest (QT_SCALE_FACTOR).
TEST_P(ReadoutFieldLooks, AsAPlainReadOnlyFieldOverItsFrame) {
    const ReadoutCase& c = GetParam();
    // Each window is shot right after its last change, while it is the active one.
    const auto shoot = [&c](FramedField& f) {
        // The first frame paints the window whole; the field keeps what lies beneath it from
        // the next one on, and every change below comes after that.
        f.field->setAlignment(c.alignment);
        f.field->setMaxLength(c.maxLength);
        if (c.pixelSize > 0) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(c.pixelSize);
            f.field->setFont(font);
        }
        ShowReadoutText(*f.field, QStringLiteral("317"));
        f.Shown();
        ShowReadoutText(*f.field, QStringLiteral("316"));
        f.Shown();
        ShowReadoutText(*f.field, QString::fromUtf8(c.text));
        f.field->setEnabled(c.enabled);
        if (c.focus) {
            f.field->setFocus();
        }
        switch (c.change) {
            case ReadoutCase::Change::Nothing:
                break;
            case ReadoutCase::Change::FieldMoved:  // over the frame's edge
                f.field->move(2, 40);
                break;
            case ReadoutCase::Change::FrameMoved:  // its edge under the field
                f.frame->setGeometry(30, 20, 120, 44);
                break;
            case ReadoutCase::Change::WindowRecoloured: {
                QPalette palette = f.window.palette();
                palette.setColor(QPalette::Window, QColor(200, 220, 190));
                f.window.setPalette(palette);
                break;
            }
            case ReadoutCase::Change::FrameTurnedOff:
                f.field->setFrame(false);
                break;
            case ReadoutCase::Change::TextSetDirectly:  // on the line edit, past the readout
                f.field->setText(QStringLiteral("146"));
                break;
        }
        return f.Shown();
    };
    FramedField plain(false);
    const QImage expected = shoot(plain);
    if (c.pixelSize > 0) {  // the case is about a text measured taller than the font's height
        const QFontMetrics metrics = plain.field->fontMetrics();
        ASSERT_GT(metrics.boundingRect(QString::fromUtf8(c.text)).height(), metrics.height());
    }
    FramedField readout(true);
    const QImage shown = shoot(readout);
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(testing::ComparePixels(shown, expected).count, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadoutFieldLooks,
    ::testing::Values(
        ReadoutCase{"digits", "318", true, false, ReadoutCase::Change::Nothing},
        // Scrolled to its end by the line edit, which the field leaves to it.
        ReadoutCase{"wider than the field", "-1234567890123", true, false,
                    ReadoutCase::Change::Nothing},
        // Measured taller than the font's height, in rounding.
        ReadoutCase{"measured taller than its line", "146", true, false,
                    ReadoutCase::Change::Nothing, Qt::AlignLeft | Qt::AlignBottom, 6},
        // Placed by its ink, which the field leaves to the line edit.
        ReadoutCase{"with ink past its line", "g_", true, false, ReadoutCase::Change::Nothing,
                    Qt::AlignLeft | Qt::AlignBottom, 20},
        ReadoutCase{"right-aligned, at the bottom", "146", true, false,
                    ReadoutCase::Change::Nothing, Qt::AlignRight | Qt::AlignBottom},
        ReadoutCase{"centred, at the top", "146", true, false, ReadoutCase::Change::Nothing,
                    Qt::AlignHCenter | Qt::AlignTop},
        ReadoutCase{"empty", "", true, false, ReadoutCase::Change::Nothing},
        ReadoutCase{"negative", "-1204", true, false, ReadoutCase::Change::Nothing},
        ReadoutCase{"disabled", "146", false, false, ReadoutCase::Change::Nothing},
        ReadoutCase{"focused", "146", true, true, ReadoutCase::Change::Nothing},
        ReadoutCase{"moved over the frame's edge", "146", true, false,
                    ReadoutCase::Change::FieldMoved},
        ReadoutCase{"under a frame moved", "146", true, false, ReadoutCase::Change::FrameMoved},
        ReadoutCase{"in a window recoloured", "146", true, false,
                    ReadoutCase::Change::WindowRecoloured},
        ReadoutCase{"its frame turned off", "146", true, false,
                    ReadoutCase::Change::FrameTurnedOff},
        // A text set on the line edit directly is the one shown from then on.
        ReadoutCase{"its text set directly", "318", true, false,
                    ReadoutCase::Change::TextSetDirectly},
        // The line edit keeps only as much of a text as it may hold.
        ReadoutCase{"longer than the line edit holds", "318", true, false,
                    ReadoutCase::Change::Nothing, Qt::AlignLeft | Qt::AlignVCenter, 0, 2}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// Whatever may read a readout's text, or lets the user see more of it than its pixels, finds
// the text shown: the line edit has taken it by then.
struct ReadingCase {
    const char* what;
    std::function<void(ReadoutField&)> read;
};

class ReadoutFieldText : public ::testing::TestWithParam<ReadingCase> {};

// With `signal` listened to, a text given is heard of at once, and the line edit has it.
template <typename Signal>
void ExpectHeard(ReadoutField& field, Signal signal) {
    int heard = 0;
    const QMetaObject::Connection listening =
        QObject::connect(&field, signal, [&heard] { ++heard; });
    field.SetShownText(QStringLiteral("14"));  // shorter: the cursor moves too
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(field.text(), QStringLiteral("14"));
    field.SetShownText(QStringLiteral("318"));
    QObject::disconnect(listening);
}

TEST_P(ReadoutFieldText, IsTheShownOneWhenAnythingMayReadIt) {
    FramedField f(true);
    auto& field = static_cast<ReadoutField&>(*f.field);
    field.SetShownText(QStringLiteral("317"));
    f.Shown();
    field.SetShownText(QStringLiteral("318"));
    f.Shown();
    GetParam().read(field);
    EXPECT_EQ(field.text(), QStringLiteral("318"));
    EXPECT_EQ(field.ShownText(), QStringLiteral("318"));
    f.Shown();
    QAccessible::setActive(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadoutFieldText,
    ::testing::Values(
        ReadingCase{"clicked",
                    [](ReadoutField& field) { QTest::mouseClick(&field, Qt::LeftButton); }},
        ReadingCase{"focused", [](ReadoutField& field) { field.setFocus(); }},
        ReadingCase{
            "a key pressed",
            [](ReadoutField& field) { QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier); }},
        ReadingCase{"its font changed",
                    [](ReadoutField& field) {
                        QFont font = field.font();
                        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 2 : 14);
                        field.setFont(font);
                    }},
        ReadingCase{"assistive technology started",
                    [](ReadoutField&) { QAccessible::setActive(true); }},
        // A text given while the field has the focus, or with assistive technology listening,
        // goes to the line edit at once.
        ReadingCase{"given to a focused field",
                    [](ReadoutField& field) {
                        field.setFocus();
                        field.SetShownText(QStringLiteral("317"));
                        EXPECT_EQ(field.text(), QStringLiteral("317"));
                        field.SetShownText(QStringLiteral("318"));
                    }},
        ReadingCase{"given with assistive technology listening",
                    [](ReadoutField& field) {
                        QAccessible::setActive(true);
                        field.SetShownText(QStringLiteral("317"));
                        EXPECT_EQ(field.text(), QStringLiteral("317"));
                        field.SetShownText(QStringLiteral("318"));
                    }},
        // Whoever listens to the line edit hears of each text as it is shown.
        ReadingCase{"given while its text is listened to",
                    [](ReadoutField& field) { ExpectHeard(field, &QLineEdit::textChanged); }},
        ReadingCase{
            "given while its cursor is listened to",
            [](ReadoutField& field) { ExpectHeard(field, &QLineEdit::cursorPositionChanged); }}),
    testing::CaseName{});

}  // namespace
}  // namespace maputil
