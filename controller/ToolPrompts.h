#pragma once

#include "resources/ToolText.h"

namespace maputil {

enum class Answer { Yes, No, Cancel };

// What to do with a file another program changed since the tool read it.
enum class OutsideChangeAnswer { Overwrite, LoadFile, Cancel };

// What the tool's logic must ask of its window while a command runs, in texts the window
// translates. Everything else the window shows comes from the scene the controller offers
// after the command.
class ToolPrompts {
  public:
    virtual ~ToolPrompts() = default;
    // A modal warning box owned by the window, with one OK button; returns once it is closed.
    virtual void ShowWarning(const ToolText& caption, const ToolText& text) = 0;
    // A modal question with Yes, No and Cancel; closing the box answers Cancel.
    virtual Answer Ask(const ToolText& question) = 0;
    // A modal question with Overwrite, Load the file's values and Cancel; closing the box
    // answers Cancel.
    virtual OutsideChangeAnswer AskAboutOutsideChange(const ToolText& question) = 0;
    // Ends the tool's window with result 0.
    virtual void CloseTool() = 0;
};

}  // namespace maputil
