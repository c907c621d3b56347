#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace maputil {

// Longitudes and latitudes of a coastline table, in units of 1/180 degree: +-180 degrees fit a
// signed 16-bit number.
inline constexpr int CoastlineUnitsPerDegree = 180;

// Sea coasts as polylines of longitude/latitude points, longitude first, in
// CoastlineUnitsPerDegree units. Line i is the points [starts[i], starts[i + 1]), two numbers
// each. A line whose last point equals its first is a closed ring around land. A coast that
// crosses the date line is cut there: its pieces end on longitude -180 or 180 and go on from
// the other one, and the ring around the pole (Antarctica) is one line from -180 to 180.
struct CoastlineTable {
    std::span<const std::int16_t> points;
    std::span<const std::uint32_t> starts;

    std::size_t LineCount() const { return starts.empty() ? 0 : starts.size() - 1; }
    // The numbers of line i: lon0, lat0, lon1, lat1, ...
    std::span<const std::int16_t> Line(std::size_t i) const {
        return points.subspan(2 * std::size_t{starts[i]},
                              2 * std::size_t{starts[i + 1] - starts[i]});
    }
};

}  // namespace maputil
