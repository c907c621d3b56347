/*
 * Types into the calibration entry dialog through key events and checks which values it offers,
 * which field it marks and what reaches the map file. Two tests build the dialog directly from a
 * MapCalibration; the third opens it from the tool window with Ctrl+K. Field indexes 0 to 3 follow
 * the member order of MapCalibration: longitude zero, latitude zero, ratio X, ratio Y. Accepted
 * values also pass through FormatCalibration and the reader, so dialog and file format must agree
 * on what can be stored.
 */
#include "shell/CalibrationDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>

#include "mapdata/CalibrationFile.h"
#include "resources/ToolDialogTemplate.h"
#include "support/ToolDialogFixture.h"

namespace maputil {
namespace {

using testing::ToolDialogTest;

constexpr MapCalibration kWorld{317, 146, 1.7639f, 1.6222f};

// Clears with select-all and Backspace instead of leaving it to the new text to replace the old:
// for an empty text keyClicks sends no key, and the field would keep its value.
void Retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

bool Marked(const QLineEdit* field) {
    return !field->styleSheet().isEmpty();
}

// One field typed over: OK takes the values, or the field alone is marked and OK waits.
TEST(CalibrationDialog, TakesWhatTheFileCanHoldAndMarksTheFieldThatCannot) {
    const QString whole = "A whole number from -2147483648 to 2147483647.";
    const QString ratio = "A number from -999.9999 to 999.9999 with at most 4 decimals, not 0.";
    struct Case {
        std::size_t field;
        const char* typed;
        std::optional<MapCalibration> taken;  // nothing: refused
    };
    // Each row starts again from kWorld. Spaces and a plus sign are accepted (" +12 " gives 12), a
    // comma counts as the decimal point ("1,5" gives 1.5), and a fifth decimal is refused rather
    // than rounded ("1.76391").
    const Case cases[] = {
        {0, "2147483647", MapCalibration{2147483647, 146, 1.7639f, 1.6222f}},
        {0, "-2147483648", MapCalibration{-2147483648, 146, 1.7639f, 1.6222f}},
        {0, "2147483648", std::nullopt},
        {0, "-2147483649", std::nullopt},
        {0, "31.5", std::nullopt},
        {0, "", std::nullopt},
        {1, " +12 ", MapCalibration{317, 12, 1.7639f, 1.6222f}},
        {1, "12a", std::nullopt},
        {1, "1e3", std::nullopt},
        {2, "999.9999", MapCalibration{317, 146, 999.9999f, 1.6222f}},
        {2, "-999.9999", MapCalibration{317, 146, -999.9999f, 1.6222f}},
        {2, "1000", std::nullopt},
        {2, "0.0001", MapCalibration{317, 146, 0.0001f, 1.6222f}},
        {2, "0.0000", std::nullopt},
        {2, "1.76391", std::nullopt},
        {2, "inf", std::nullopt},
        {3, "1,5", MapCalibration{317, 146, 1.7639f, 1.5f}},
        {3, "-0", std::nullopt},
        {3, "1.2.3", std::nullopt},
        {3, "nan", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << ": " << c.typed);
        CalibrationDialog dialog(kWorld);
        Retype(dialog.Field(c.field), QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog.Values(), c.taken);
        EXPECT_EQ(dialog.OkButton()->isEnabled(), c.taken.has_value());
        for (std::size_t i = 0; i < CalibrationFieldCount; ++i) {
            const bool marked = !c.taken && i == c.field;
            EXPECT_EQ(Marked(dialog.Field(i)), marked) << i;
            EXPECT_EQ(dialog.Field(i)->toolTip(), i < 2 ? whole : ratio) << i;
        }
        if (c.taken) {
            EXPECT_TRUE(ReadsBackAsWritten(*c.taken));
            // Exact float equality holds because floats below 1000 are at most about 0.00006
            // apart: the stored value is within about 0.00003 of the typed one, so four decimals
            // print the typed digits again.
            const CalibrationReadResult back = ReadCalibrationBytes(FormatCalibration(*c.taken));
            EXPECT_EQ(back.calibration, *c.taken);  // "%.4f" reads back as typed
        }
    }
}

TEST(CalibrationDialog, ShowsTheValuesAsTheFileHoldsThem) {
    const CalibrationDialog dialog({-5, 146, 1.76394f, -2.0f});
    const QString shown[] = {"-5", "146", "1.7639", "-2.0000"};
    for (std::size_t i = 0; i < CalibrationFieldCount; ++i) {
        EXPECT_EQ(dialog.Field(i)->text(), shown[i]);
        EXPECT_EQ(dialog.Field(i)->objectName(), QString::fromUtf8(CalibrationKeys[i].data()));
    }
}

// Ctrl+K, values typed, OK: one step of undo, which Write writes.
TEST_F(ToolDialogTest, CtrlKTakesTheFourValuesAsOneStepThatWriteWrites) {
    AddMap("World", 317, 146);
    ASSERT_TRUE(Open());
    Click(ControlId::Up);
    const MapCalibration nudged{317, 145, 1.7639f, 1.6222f};
    const MapCalibration typed{300, 145, 1.7639f, 1.5f};
    bool answered = false;
    // Queued before the key click because the modal dialog runs its own event loop inside that
    // click, and the timer fires in there to answer it. Without an entry dialog the lambda returns
    // and answered stays false.
    QTimer::singleShot(0, [&] {
        auto* entry = qobject_cast<CalibrationDialog*>(QApplication::activeModalWidget());
        if (entry == nullptr) {
            return;
        }
        Retype(entry->Field(0), "300");
        Retype(entry->Field(3), "1.5");
        answered = true;
        QTest::mouseClick(entry->OkButton(), Qt::LeftButton);
    });
    QTest::keyClick(dialog.MapView(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(answered);
    EXPECT_EQ(Calibration(), typed);

    QApplication::setActiveWindow(&dialog);
    // Two fields were typed over, and a single undo has to restore both: from {300, 145, 1.7639,
    // 1.5} to the state after the Up click, not to the opening latitude of 146.
    QTest::keyClick(dialog.MapView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Calibration(), nudged);  // one step back
    QTest::keyClick(dialog.MapView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Click(ControlId::Write);
    EXPECT_EQ(ReadCalibrationFile(folder / "World.cfg").calibration, typed);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace maputil
