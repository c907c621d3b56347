#pragma once

#include <optional>
#include <string_view>

#include "resources/CityTable.h"

namespace maputil {

// The city whose name is the typed text, ASCII case and surrounding spaces aside; the table's
// names are ASCII.
std::optional<City> FindCity(std::string_view typed);

}  // namespace maputil
