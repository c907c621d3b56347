#include "shell/FontConfigurationLoad.h"

#if defined(MAP_UTILITY_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace maputil {

FontConfigurationLoad::FontConfigurationLoad() {
#if defined(MAP_UTILITY_FONTCONFIG)
    // Qt takes the configuration fontconfig holds once it is read, instead of reading its own.
    reading_ = std::thread([] { static_cast<void>(FcInit()); });
#endif
}

FontConfigurationLoad::~FontConfigurationLoad() {
    Wait();
}

void FontConfigurationLoad::Wait() {
    if (reading_.joinable()) {
        reading_.join();
    }
}

}  // namespace maputil
