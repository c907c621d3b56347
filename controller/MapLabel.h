#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/PinFit.h"
#include "geometry/PixelPoint.h"
#include "mapdata/MapCalibration.h"
#include "mapdata/MapImageSize.h"
#include "resources/ToolText.h"

namespace maputil {

enum class MapCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// The small label in a corner of the map.
struct MapLabel {
    ToolText text;
    MapCorner corner = MapCorner::BottomLeft;

    friend bool operator==(const MapLabel&, const MapLabel&) = default;
};

// While the mouse is over the map: the longitude and latitude under it by the calibration
// (the pixel's centre, 4 decimals; a dash for an axis whose ratio is zero) and the pixel, in
// the corner farthest from the mouse. Otherwise the zero point and the ratios.
MapLabel LabelFor(const MapCalibration& calibration, std::optional<PixelPoint> mouse,
                  ImageSize map = MapImageSize);

// What the pins say, for the label: each pin's leftover error in pixels after the best shift
// of the zero point, and, where the pins show that no shift can fix it, the ratios that would.
// `numbers` are the pins' own numbers (1 or 2), one for each residual.
ToolText LeftoverErrorText(const LeftoverError& error, const std::vector<std::size_t>& numbers);

// A pin's offset as the label writes it: "+1.0, -2.5".
ToolText PinOffsetText(const PinOffset& offset);

// How far the meridians of -180 and +180 fall from the map's left and right edge columns.
ToolText MeridianMissText(std::optional<std::int32_t> west, std::optional<std::int32_t> east);

// How far the parallels of +90 and -90 fall from the map's top and bottom edge rows.
ToolText ParallelMissText(std::optional<std::int32_t> north, std::optional<std::int32_t> south);

}  // namespace maputil
