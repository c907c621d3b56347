/*
 * Wires the parts in the order the class declares them, since the controller takes the prompts and
 * images, and the dialog takes all three; the prompts get the dialog last, once it exists.
 */
#include "shell/ToolWindow.h"

#include <QApplication>
#include <QPalette>

#include "resources/ToolDialogTemplate.h"

namespace maputil {

ToolWindow::ToolWindow()
    : controller_(prompts_, images_,
                  std::string(ToolDialogTemplate().caption) + " " MAP_UTILITY_VERSION),
      dialog_(controller_, images_, prompts_) {
    prompts_.Attach(&dialog_);
}

ToolWindow::ToolWindow(const std::filesystem::path& firstImage)
    : images_(firstImage, QApplication::palette().color(QPalette::Window).rgb()),
      controller_(prompts_, images_,
                  std::string(ToolDialogTemplate().caption) + " " MAP_UTILITY_VERSION),
      dialog_(controller_, images_, prompts_) {
    prompts_.Attach(&dialog_);
}

}  // namespace maputil
