#pragma once

#include <optional>

#include "geometry/Coastline.h"
#include "geometry/ImageView.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

// Why a fit gave no calibration.
enum class CoastlineFitRefusal {
    None,
    NoImage,         // no pixels to look at
    NoEdges,         // the image has next to nothing that could be a coast (a plain colour)
    TooLittleCoast,  // too little coastline falls on the image to tie the calibration down
    NoMatch,         // no calibration puts the coasts on the image's edges and nowhere else
    Ambiguous,       // more than one calibration fits about as well
};

// How well the coasts met the image's edges: the mean distance in pixels between a coast and
// the edge it found, and the share of the coasts on the map that found one.
struct CoastlineFitQuality {
    double meanDistance = 0.0;
    double coastShare = 0.0;

    friend bool operator==(const CoastlineFitQuality&, const CoastlineFitQuality&) = default;
};

struct CoastlineFitResult {
    // As the calibration file holds it: whole pixels, ratios to four decimals. nullopt when
    // refused.
    std::optional<MapCalibration> calibration;
    CoastlineFitRefusal refusal = CoastlineFitRefusal::None;
    CoastlineFitQuality quality;  // of the calibration found, when there is one

    friend bool operator==(const CoastlineFitResult&, const CoastlineFitResult&) = default;
};

// The calibration that lays the coasts of the table best on the land/water edges of the image.
// It is looked for within 64 pixels of the start's zero point and 22 % of its ratios, and, as
// for a map of about the whole world (300 to 360 degrees wide, 140 to 180 high), anywhere that
// such a map would have it, whatever the start. A result is given only when the coasts meet
// edges there and not beside, and no other calibration fits about as well. Its work is bounded
// by the image's size and the table's, whatever the pixels.
CoastlineFitResult FitToCoastlines(const ImageView& image, const CoastlineTable& table,
                                   const MapCalibration& start);

}  // namespace maputil
