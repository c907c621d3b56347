#pragma once

#include <string_view>

#include "controller/Scene.h"
#include "geometry/PinFit.h"

namespace maputil {

// The map as a screen reader tells it: the map's name, each drawn point's cross, each pin with
// its leftover error after the best shift (the residuals in the order of the pinned points),
// and the label's text. Made from the rest of the scene, so it follows every command.
ToolText MapDescription(std::string_view mapName, const Scene& scene, const LeftoverError& error);

}  // namespace maputil
