#include "shell/ToolWindow.h"

#include "resources/ToolDialogTemplate.h"

namespace maputil {

ToolWindow::ToolWindow()
    : controller_(prompts_, images_,
                  std::string(ToolDialogTemplate().caption) + " " MAP_UTILITY_VERSION),
      dialog_(controller_, images_, prompts_) {
    prompts_.Attach(&dialog_);
}

ToolWindow::ToolWindow(const std::filesystem::path& firstImage)
    : images_(firstImage),
      controller_(prompts_, images_,
                  std::string(ToolDialogTemplate().caption) + " " MAP_UTILITY_VERSION),
      dialog_(controller_, images_, prompts_) {
    prompts_.Attach(&dialog_);
}

}  // namespace maputil
