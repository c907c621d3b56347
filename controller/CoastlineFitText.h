#pragma once

#include <string>
#include <string_view>

#include "geometry/CoastlineFit.h"
#include "resources/ToolText.h"

namespace maputil {

// Why a fit to the coastlines gave no calibration, as the user reads it.
std::string_view CoastlineFitRefusalText(CoastlineFitRefusal refusal);

// How well a fit matched, in figures a user can read: the mean distance in pixels between the
// coastline and the image's edges, two decimals, and the share of the coastline that found an
// edge, in whole percent.
ToolText CoastlineFitFigures(std::string_view pattern, const CoastlineFitQuality& quality);

}  // namespace maputil
