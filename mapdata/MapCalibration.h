#pragma once

#include <cstdint>

namespace maputil {

// Where longitude 0 / latitude 0 falls on a map image and how many pixels one degree covers.
// Pixels are counted from the image's top-left corner; east is to the right, north is up.
struct MapCalibration {
    std::int32_t LongitudeZeroInPixel = 0;
    std::int32_t LatitudeZeroInPixel = 0;
    float PixelRatioPerDegreeX = 0.0f;
    float PixelRatioPerDegreeY = 0.0f;

    friend bool operator==(const MapCalibration&, const MapCalibration&) = default;
};

}  // namespace maputil
