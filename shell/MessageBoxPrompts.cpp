/*
 * Shows messages and questions as modal boxes and turns the button pressed into an answer. Each
 * text goes to the matching sink if one is set; otherwise a box blocks until it is closed. Boxes
 * take their parent and font from dialog_, which may be null: they then have no parent and keep
 * the default font.
 */
#include "shell/MessageBoxPrompts.h"

#include <QPushButton>

#include "resources/ToolTexts.h"
#include "shell/ToolDialog.h"
#include "view/TranslatedText.h"

namespace maputil {

void MessageBoxPrompts::ShowWarning(const ToolText& caption, const ToolText& text) {
    ShowMessage(QMessageBox::Warning, Translated(caption), Translated(text));
}

Answer MessageBoxPrompts::Ask(const ToolText& question) {
    const QString text = Translated(question);
    // With a sink no box is built, and its answer is returned unchanged.
    if (questionSink_) {
        return questionSink_(text);
    }
    QMessageBox box(QMessageBox::Question, dialog_ ? dialog_->BaseCaption() : QString(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialog_);
    if (dialog_ != nullptr) {
        box.setFont(dialog_->font());
    }
    box.setDefaultButton(QMessageBox::Cancel);
    // Escape and closing the box count as Cancel, so dismissing the question never picks Yes or
    // No.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

OutsideChangeAnswer MessageBoxPrompts::AskAboutOutsideChange(const ToolText& question) {
    const QString text = Translated(question);
    if (outsideChangeSink_) {
        return outsideChangeSink_(text);
    }
    QMessageBox box(QMessageBox::Question, dialog_ ? dialog_->BaseCaption() : QString(), text,
                    QMessageBox::NoButton, dialog_);
    if (dialog_ != nullptr) {
        box.setFont(dialog_->font());
    }
    // The box owns its buttons; these pointers serve only to identify the one clicked while the
    // box lives.
    QPushButton* overwrite =
        box.addButton(Translated(texts::AnswerOverwrite), QMessageBox::AcceptRole);
    QPushButton* load = box.addButton(Translated(texts::AnswerLoadFile), QMessageBox::ResetRole);
    QPushButton* cancel = box.addButton(Translated(texts::AnswerCancel), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // For buttons added with their own text, exec()'s result is not a standard button value, so
    // the clicked pointer is compared instead.
    if (box.clickedButton() == overwrite) {
        return OutsideChangeAnswer::Overwrite;
    }
    return box.clickedButton() == load ? OutsideChangeAnswer::LoadFile
                                       : OutsideChangeAnswer::Cancel;
}

void MessageBoxPrompts::CloseTool() {
    if (dialog_ != nullptr) {
        dialog_->CloseTool();
    }
}

void MessageBoxPrompts::ShowMessage(QMessageBox::Icon icon, const QString& caption,
                                    const QString& text) {
    // Warnings arrive here already translated, so a sink sees the same text a box would show.
    if (messageSink_) {
        messageSink_(icon, caption, text);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, dialog_);
    // A box is a window of its own and would take the desktop's font, not the tool's.
    if (dialog_ != nullptr) {
        box.setFont(dialog_->font());
    }
    box.exec();
}

}  // namespace maputil
