#pragma once

#include <string>

#include "mapdata/MapCatalogue.h"
#include "resources/ToolText.h"

namespace maputil {

// Every ".cfg" name of the catalogue's last scan that gave no map, one a line, with its reason.
ToolText MapsNotListedText(const MapCatalogue& catalogue);

}  // namespace maputil
