#include "shell/ToolAssembly.h"

#include "resources/ToolDialogTemplate.h"

namespace maputil {

ToolAssembly::ToolAssembly()
    : controller_(prompts_, images_,
                  std::string(ToolDialogTemplate().caption) + " " MAP_UTILITY_VERSION, *gazetteer_),
      dialog_(controller_, images_, prompts_) {
    prompts_.Attach(&dialog_);
}

}  // namespace maputil
