#pragma once

#include <string>

#include "mapdata/MapCatalogue.h"

namespace maputil {

// Every ".cfg" name of the catalogue's last scan that gave no map, one a line, with its reason.
std::string MapsNotListedText(const MapCatalogue& catalogue);

}  // namespace maputil
