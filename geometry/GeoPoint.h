#pragma once

namespace maputil {

// Degrees, east and north positive.
struct GeoPoint {
    float longitude = 0.0f;
    float latitude = 0.0f;

    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

}  // namespace maputil
