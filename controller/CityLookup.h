#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "controller/Gazetteer.h"

namespace maputil {

// Places looked up for a point's fields: the gazetteer's, except that the sample routes' own
// cities keep the routes' coordinates, so a cross typed as "Rome" sits where the route ends.
// A route city is the most populous place of its name; "London, Canada" is not one.

// The gazetteer's completions of the typed text.
std::vector<Place> CompletePlaces(const Gazetteer& gazetteer, std::string_view prefix,
                                  std::size_t max);

// The place the text names, in the gazetteer or, failing that, in the generated city table.
std::optional<Place> FindPlace(const Gazetteer& gazetteer, std::string_view typed);

}  // namespace maputil
