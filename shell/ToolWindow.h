#pragma once

#include <filesystem>

#include "controller/ToolController.h"
#include "shell/ToolDialog.h"
#include "shell/ToolPrompts.h"
#include "view/QtMapImages.h"

namespace maputil {

// The tool's parts, wired together: the image kept on Qt's side, the prompts the controller
// asks through, the controller, and the window that sends it commands and shows its scene.
class ToolWindow {
  public:
    ToolWindow();
    // With the image the tool will open on decoded meanwhile, on another thread.
    explicit ToolWindow(const std::filesystem::path& firstImage);

    ToolDialog& Dialog() { return dialog_; }
    ToolController& Controller() { return controller_; }
    ToolPrompts& Prompts() { return prompts_; }
    const QtMapImages& Images() const { return images_; }

  private:
    QtMapImages images_;
    ToolPrompts prompts_;
    ToolController controller_;
    ToolDialog dialog_;
};

}  // namespace maputil
