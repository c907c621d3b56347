/*
 * Drives the tool's real dialog the way a user would, with clicks, typed keys and list choices, on
 * maps in a temporary folder. SetUp routes the prompts into the fixture, so messages and questions
 * are recorded and questions get a preset answer. A test adds its maps, calls Open, works the
 * controls by id, and then checks readouts, shown pixels, calibration or recorded messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "shell/MapWidget.h"
#include "shell/ToolAssembly.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

namespace maputil::testing {

// One message as the sink received it, with its texts as UTF-8.
struct Message {
    QMessageBox::Icon icon;
    std::string caption;
    std::string text;
};

// The top byte is an opaque alpha, which QImage::pixel also reports for images without alpha, so
// these compare directly with what Shown returns.
inline constexpr QRgb kSea = 0xFF'0A3C78;
inline constexpr QRgb kRed = 0xFF'DC0000;

// The world map of the fixture: one colour, with a square of transparent pixels in its
// top-left corner. Saved as PNG (under the .jpg name) so the key pixels stay exact.
inline QImage WorldImage() {
    return SolidImage(635, 292, QColor(kSea), 40, QColor(255, 0, 255));
}

class ToolDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before a test can call Open, so messages raised while opening are recorded too.
        window.Prompts().SetMessageSink(
            [this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
                messages.push_back({icon, caption.toStdString(), text.toStdString()});
            });
        window.Prompts().SetQuestionSink([this](const QString& question) {
            questions.push_back(question.toStdString());
            // Read when the question comes, so a test may change answer between two questions.
            return answer;
        });
    }

    void AddMap(const std::string& name, int zeroX, int zeroY, const QImage& image = WorldImage()) {
        folder.Write(name + ".cfg", CalibrationText(zeroX, zeroY, "1.7639", "1.6222"));
        SaveImage(image, folder / (name + ".jpg"), "PNG");
    }

    bool Open() {
        const bool open = dialog.OpenTool(folder.Path());
        if (open) {
            dialog.show();
            // Key focus belongs to the active window, which Type relies on when it calls setFocus.
            QApplication::setActiveWindow(&dialog);
        }
        return open;
    }

    template <typename T = QWidget>
    T* Control(int id) {
        // The cast is unchecked: the caller must name the type the control really has.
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
        // Typing an empty text sends no keys, so the old text is deleted by a key of its own;
        // Type(id, "") thus empties the field.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    void Choose(int listId, const QString& text) {
        auto* list = Control<QComboBox>(listId);
        const int index = list->findText(text);
        // Stops only this helper when the list lacks the text; the test that called it runs on,
        // marked as failed.
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it
        // is emitted here by hand.
        emit list->activated(index);
    }

    QString Readout(int id) { return Control<QLineEdit>(id)->text(); }
    // Paints the map view afresh on each call; x and y count from the view's own top-left corner.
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
    // Bound to the dialog inside window, so it must be declared after window.
    ToolDialog& dialog = window.Dialog();
    std::vector<Message> messages;
    std::vector<std::string> questions;
    Answer answer = Answer::Cancel;
};

}  // namespace maputil::testing
