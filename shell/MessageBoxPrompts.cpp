#include "shell/MessageBoxPrompts.h"

#include <QPushButton>

#include "resources/ToolTexts.h"
#include "shell/ToolDialog.h"

namespace maputil {
namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

void MessageBoxPrompts::ShowWarning(std::string_view caption, std::string_view text) {
    ShowMessage(QMessageBox::Warning, Text(caption), Text(text));
}

Answer MessageBoxPrompts::Ask(std::string_view question) {
    const QString text = Text(question);
    if (questionSink_) {
        return questionSink_(text);
    }
    QMessageBox box(QMessageBox::Question, dialog_ ? dialog_->BaseCaption() : QString(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialog_);
    if (dialog_ != nullptr) {
        box.setFont(dialog_->font());
    }
    box.setDefaultButton(QMessageBox::Cancel);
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

OutsideChangeAnswer MessageBoxPrompts::AskAboutOutsideChange(std::string_view question) {
    const QString text = Text(question);
    if (outsideChangeSink_) {
        return outsideChangeSink_(text);
    }
    QMessageBox box(QMessageBox::Question, dialog_ ? dialog_->BaseCaption() : QString(), text,
                    QMessageBox::NoButton, dialog_);
    if (dialog_ != nullptr) {
        box.setFont(dialog_->font());
    }
    QPushButton* overwrite = box.addButton(Text(texts::AnswerOverwrite), QMessageBox::AcceptRole);
    QPushButton* load = box.addButton(Text(texts::AnswerLoadFile), QMessageBox::ResetRole);
    QPushButton* cancel = box.addButton(Text(texts::AnswerCancel), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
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
