#pragma once

#include <memory>

#include "controller/ToolController.h"
#include "gazetteer/BestGazetteer.h"
#include "shell/MessageBoxPrompts.h"
#include "shell/ToolDialog.h"
#include "view/QtMapImageSource.h"

namespace maputil {

// The tool's parts, wired together: the image kept on Qt's side, the prompts the controller
// asks through, the controller, and the window that sends it commands and shows its scene.
class ToolAssembly {
  public:
    ToolAssembly();

    ToolDialog& Dialog() { return dialog_; }
    ToolController& Controller() { return controller_; }
    MessageBoxPrompts& Prompts() { return prompts_; }
    const QtMapImageSource& Images() const { return images_; }

  private:
    QtMapImageSource images_;
    MessageBoxPrompts prompts_;
    std::unique_ptr<Gazetteer> gazetteer_ = BestGazetteer();
    ToolController controller_;
    ToolDialog dialog_;
};

}  // namespace maputil
