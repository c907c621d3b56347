#include "shell/ReadoutField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <string>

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
        QApplication::processEvents();
        // What the window's backing store holds, after the updates it was given.
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    QPoint moveTo;  // where the field goes after its first paint; null: it stays
};

class ReadoutFieldLooks : public ::testing::TestWithParam<ReadoutCase> {};

// Run at 1x here, and at 1.5x and 2x by ctest (QT_SCALE_FACTOR).
TEST_P(ReadoutFieldLooks, AsAPlainReadOnlyFieldOverItsFrame) {
    const ReadoutCase& c = GetParam();
    // Each window is shot right after its last change, while it is the active one.
    const auto shoot = [&c](FramedField& f) {
        f.field->setText(QStringLiteral("317"));
        f.Shown();
        f.field->setText(QString::fromUtf8(c.text));
        f.field->setEnabled(c.enabled);
        if (c.focus) {
            f.field->setFocus();
        }
        if (!c.moveTo.isNull()) {
            f.field->move(c.moveTo);
        }
        return f.Shown();
    };
    FramedField plain(false);
    const QImage expected = shoot(plain);
    FramedField readout(true);
    const QImage shown = shoot(readout);
    ASSERT_EQ(shown.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadoutFieldLooks,
                         ::testing::Values(ReadoutCase{"digits", "318", true, false, {}},
                                           ReadoutCase{"empty", "", true, false, {}},
                                           ReadoutCase{"negative", "-1204", true, false, {}},
                                           ReadoutCase{"disabled", "146", false, false, {}},
                                           ReadoutCase{"focused", "146", true, true, {}},
                                           ReadoutCase{"moved over the frame's edge", "146", true,
                                                       false, QPoint(2, 40)}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

}  // namespace
}  // namespace maputil
