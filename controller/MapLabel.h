#pragma once

#include <optional>
#include <string>

#include "geometry/PixelPoint.h"
#include "mapdata/MapCalibration.h"
#include "mapdata/MapImageSize.h"

namespace maputil {

enum class MapCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// The small label in a corner of the map.
struct MapLabel {
    std::string text;
    MapCorner corner = MapCorner::BottomLeft;

    friend bool operator==(const MapLabel&, const MapLabel&) = default;
};

// While the mouse is over the map: the longitude and latitude under it by the calibration
// (the pixel's centre, 4 decimals; a dash for an axis whose ratio is zero) and the pixel, in
// the corner farthest from the mouse. Otherwise the zero point and the ratios.
MapLabel LabelFor(const MapCalibration& calibration, std::optional<PixelPoint> mouse,
                  ImageSize map = MapImageSize);

}  // namespace maputil
