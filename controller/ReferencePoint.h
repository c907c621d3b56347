#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "geometry/GeoPoint.h"
#include "resources/ToolText.h"
#include "resources/ToolTexts.h"

namespace maputil {

// The places the user types in to judge the calibration, each a longitude and a latitude
// text, numbered from 1 on screen.
inline constexpr std::size_t ReferencePointCount = 2;

// Only the first ReferenceTextLimit characters of each typed text are read.
inline constexpr std::size_t ReferenceTextLimit = 8;

enum class PointState {
    Empty,       // a text is empty: nothing to draw
    Valid,       // within -180..180 and -90..90, bounds included
    OutOfRange,  // not drawn; warned about
};

struct PointReading {
    PointState state = PointState::Empty;
    GeoPoint at;
    bool longitudeOutOfRange = false;
    bool latitudeOutOfRange = false;

    friend bool operator==(const PointReading&, const PointReading&) = default;
};

// Reads both texts as decimal degrees, the first ReferenceTextLimit characters of each.
PointReading ReadReferencePoint(std::string_view longitude, std::string_view latitude);

// The warning for a point out of range, by its index (0 for the first point).
ToolText OutOfRangeCaption(std::size_t index);
inline constexpr std::string_view OutOfRangeText = texts::OutOfRange;

}  // namespace maputil
