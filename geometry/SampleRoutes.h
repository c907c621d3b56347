#pragma once

#include <array>
#include <string_view>

#include "geometry/GeoPoint.h"

namespace maputil {

struct SampleRoute {
    std::string_view fromCity;
    GeoPoint from;
    std::string_view toCity;
    GeoPoint to;
};

// Straight segments between world cities, in drawing order: nine of them, whatever the
// routes check box's label promises.
inline constexpr std::array<SampleRoute, 9> SampleRoutes = {{
    {"san luca", {-109.9128f, 22.8848f}, "new-york", {-73.9621f, 40.7702f}},
    {"rome", {12.5054f, 41.8901f}, "new-york", {-73.9621f, 40.7702f}},
    {"rome", {12.5054f, 41.8901f}, "cap town", {18.4451f, -33.9534f}},
    {"rome", {12.5054f, 41.8901f}, "london", {-0.1264f, 51.5086f}},
    {"geneva", {6.1399f, 46.2036f}, "london", {-0.1264f, 51.5086f}},
    {"rome", {12.5054f, 41.8901f}, "tokyo", {139.7508f, 35.664f}},
    {"rome", {12.5054f, 41.8901f}, "reykjavik", {-21.9108f, 64.1327f}},
    {"london", {-0.1264f, 51.5086f}, "reykjavik", {-21.9108f, 64.1327f}},
    {"london", {-0.1264f, 51.5086f}, "new-york", {-73.9621f, 40.7702f}},
}};

}  // namespace maputil
