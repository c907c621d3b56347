#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

#include "controller/ToolPrompts.h"

namespace maputil {

class ToolDialog;

// What the controller asks of the window while a command runs: message boxes owned by the
// tool's window, and closing it.
class MessageBoxPrompts : public ToolPrompts {
  public:
    void Attach(ToolDialog* dialog) { dialog_ = dialog; }

    void ShowWarning(const ToolText& caption, const ToolText& text) override;
    Answer Ask(const ToolText& question) override;
    OutsideChangeAnswer AskAboutOutsideChange(const ToolText& question) override;
    void CloseTool() override;

    // Any message of the window (warnings and help) goes through here.
    void ShowMessage(QMessageBox::Icon icon, const QString& caption, const QString& text);

    // Where messages and questions go instead of modal boxes: tests give their own answers.
    using MessageSink =
        std::function<void(QMessageBox::Icon icon, const QString& caption, const QString& text)>;
    using QuestionSink = std::function<Answer(const QString& question)>;
    void SetMessageSink(MessageSink sink) { messageSink_ = std::move(sink); }
    void SetQuestionSink(QuestionSink sink) { questionSink_ = std::move(sink); }
    using OutsideChangeSink = std::function<OutsideChangeAnswer(const QString& question)>;
    void SetOutsideChangeSink(OutsideChangeSink sink) { outsideChangeSink_ = std::move(sink); }

  private:
    ToolDialog* dialog_ = nullptr;
    MessageSink messageSink_;
    QuestionSink questionSink_;
    OutsideChangeSink outsideChangeSink_;
};

}  // namespace maputil
