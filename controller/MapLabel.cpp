#include "controller/MapLabel.h"

#include <algorithm>

#include "geometry/Projection.h"
#include "mapdata/NumberText.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

// Between the parts of a label.
const std::string kGap = "   ";

// A dash where there is no value.
std::string FourDecimals(std::optional<double> value) {
    return value ? FormatFixed(*value, 4) : std::string(texts::NoValue);
}

std::string Signed(double value, int decimals) {
    std::string out = FormatFixed(value, decimals);
    if (out == "-0.0" || out == "-0") {
        out.erase(0, 1);
    }
    return value >= 0.0 || out.front() != '-' ? "+" + out : out;
}

std::string Offset(const PinOffset& offset) {
    return Signed(offset.dx, 1) + ", " + Signed(offset.dy, 1);
}

// What is left after the best shift is the ratio's fault once the pins sit a whole pixel
// apart from where their crosses' spacing puts them: less is the truncation of pixels.
bool RatioIsOff(const LeftoverError& error, std::optional<double> fitting,
                double PinOffset::*axis) {
    if (!fitting) {
        return false;
    }
    double low = 0.0;
    double high = 0.0;
    for (const PinOffset& residual : error.residuals) {
        low = std::min(low, residual.*axis);
        high = std::max(high, residual.*axis);
    }
    return high - low >= 1.0;
}

}  // namespace

std::string PinOffsetText(const PinOffset& offset) {
    return Offset(offset);
}

std::string LeftoverErrorText(const LeftoverError& error) {
    std::string text;
    for (std::size_t i = 0; i < error.residuals.size(); ++i) {
        text += (i == 0 ? "" : kGap) +
                Filled(texts::LabelPin, {std::to_string(i + 1), Offset(error.residuals[i])});
    }
    text += kGap + Filled(texts::LabelAfterShift, {Offset(error.shift)});
    const bool xOff = RatioIsOff(error, error.fittingRatioX, &PinOffset::dx);
    const bool yOff = RatioIsOff(error, error.fittingRatioY, &PinOffset::dy);
    if (xOff || yOff) {
        text += kGap + std::string(texts::LabelNoShiftFixes);
        if (xOff) {
            text += " " + Filled(texts::LabelRatioX, {FourDecimals(error.fittingRatioX)});
        }
        if (yOff) {
            text += " " + Filled(texts::LabelRatioY, {FourDecimals(error.fittingRatioY)});
        }
    }
    return text;
}

std::string MeridianMissText(std::optional<std::int32_t> west, std::optional<std::int32_t> east) {
    const auto miss = [](std::optional<std::int32_t> pixels) {
        return pixels ? (*pixels == 0 ? std::string(texts::LabelOnTheEdge)
                                      : Filled(texts::LabelPixels, {Signed(*pixels, 0)}))
                      : std::string(texts::NoValue);
    };
    return Filled(texts::LabelMeridians, {miss(west), miss(east)});
}

MapLabel LabelFor(const MapCalibration& calibration, std::optional<PixelPoint> mouse,
                  ImageSize map) {
    if (!mouse) {
        return {Filled(texts::LabelZeroPoint, {std::to_string(calibration.LongitudeZeroInPixel),
                                               std::to_string(calibration.LatitudeZeroInPixel),
                                               FourDecimals(calibration.PixelRatioPerDegreeX),
                                               FourDecimals(calibration.PixelRatioPerDegreeY)}),
                MapCorner::BottomLeft};
    }
    const bool left = mouse->x < map.width / 2;
    const bool top = mouse->y < map.height / 2;
    const MapCorner corner = top ? (left ? MapCorner::BottomRight : MapCorner::BottomLeft)
                                 : (left ? MapCorner::TopRight : MapCorner::TopLeft);
    return {Filled(texts::LabelMouse, {FourDecimals(LongitudeAtPixel(calibration, mouse->x)),
                                       FourDecimals(LatitudeAtPixel(calibration, mouse->y)),
                                       std::to_string(mouse->x), std::to_string(mouse->y)}),
            corner};
}

}  // namespace maputil
