/*
 * Builds the tool's parts, then attaches the dialog to the prompts, which the controller was given
 * before the dialog existed.
 */
#include "shell/ToolAssembly.h"

#include "resources/ToolDialogTemplate.h"
#include "shell/QtText.h"
#include "view/TranslatedText.h"

namespace maputil {

ToolAssembly::ToolAssembly()
    : controller_(prompts_, images_,
                  Utf8(Translated(ToolDialogTemplate().caption)) + " " MAP_UTILITY_VERSION,
                  *gazetteer_),
      dialog_(controller_, images_, prompts_) {
    prompts_.Attach(&dialog_);
}

}  // namespace maputil
