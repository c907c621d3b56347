#pragma once

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "geometry/GeoPoint.h"
#include "geometry/PixelPoint.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

// Where on the image a typed place really is: the user put the pin on that pixel.
struct Pin {
    GeoPoint place;
    PixelPoint pixel;

    friend bool operator==(const Pin&, const Pin&) = default;
};

// Pixels from where a place's cross would be to its pin: x to the right, y downwards.
struct PinOffset {
    double dx = 0.0;
    double dy = 0.0;

    friend bool operator==(const PinOffset&, const PinOffset&) = default;
};

// What the pins say of a calibration. The crosses are the places projected by ProjectPoint,
// as drawn; every pin's offset is its pixel minus its cross.
struct LeftoverError {
    // The shift of the zero point that brings the crosses nearest their pins in the least
    // squares sense: the mean offset.
    PinOffset shift;
    // Per pin, in the pins' order: what is left of its offset after that shift.
    std::vector<PinOffset> residuals;
    // The part no shift can fix: the ratios, as the calibration counts them (pixels per
    // degree east, and per degree north with rows counted downwards), whose spacing of the
    // places matches the pins' (least squares over the pins; exact for two). Set beside
    // today's ratios they say by what factor each is off. nullopt with fewer than two pins,
    // or where the places lie within PinSeparation of each other on that axis.
    std::optional<double> fittingRatioX;
    std::optional<double> fittingRatioY;

    friend bool operator==(const LeftoverError&, const LeftoverError&) = default;
};

LeftoverError MeasureLeftoverError(const MapCalibration& calibration, std::span<const Pin> pins);

// Places closer than this on an axis, in degrees, count as the same: typed texts carry four
// decimals, so nothing closer is a different place.
inline constexpr double PinSeparation = 0.0001;

enum class PinFitRefusal {
    SameLongitude,     // the places are within PinSeparation east-west
    SameLatitude,      // the places are within PinSeparation north-south
    NotEastward,       // the pins are not further right for the place further east
    NotNorthward,      // the pins are not further up for the place further north
    ZeroBeyondPixels,  // the fitted zero point or ratio has no 32-bit pixel or grid value
};

struct PinFit {
    MapCalibration calibration;
    // Both places truncate onto their pins under the calibration, and still do after it is
    // written with "%.4f" and read back: the ratios are already on that four-decimal grid.
    // False where none of the candidates reach both pins; the calibration is then the
    // candidate nearest the pins' centres.
    bool onPins = false;

    friend bool operator==(const PinFit&, const PinFit&) = default;
};

// The calibration that puts both places on their pins. A pin on pixel p means the exact
// projected value lies in [p, p + 1), so the fit aims at p + 0.5. Per axis, the candidates
// are the integer nearest the exact zero point and the one either side, each with the
// four-decimal ratio that keeps both places on their pins nearest to the centres. In doubles,
// from the 32-bit floats, as ProjectPoint computes. Where the places lie on opposite sides
// of the zero line, the zero points that reach both pins can span a single pixel with open
// ends, and an integer may miss it: onPins is then false.
std::variant<PinFit, PinFitRefusal> FitToPins(const Pin& first, const Pin& second);

}  // namespace maputil
