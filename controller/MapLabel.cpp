#include "controller/MapLabel.h"

#include <array>
#include <charconv>

#include "geometry/Projection.h"

namespace maputil {
namespace {

// Locale-free, as "%.4f" in the "C" locale.
std::string FourDecimals(std::optional<double> value) {
    if (!value) {
        return "\u2013";
    }
    std::array<char, 400> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), *value, std::chars_format::fixed, 4);
    return result.ec == std::errc{} ? std::string(text.data(), result.ptr) : "\u2013";
}

}  // namespace

MapLabel LabelFor(const MapCalibration& calibration, std::optional<PixelPoint> mouse,
                  ImageSize map) {
    if (!mouse) {
        return {"zero " + std::to_string(calibration.LongitudeZeroInPixel) + ", " +
                    std::to_string(calibration.LatitudeZeroInPixel) + "   ratio " +
                    FourDecimals(calibration.PixelRatioPerDegreeX) + " \u00d7 " +
                    FourDecimals(calibration.PixelRatioPerDegreeY),
                MapCorner::BottomLeft};
    }
    const bool left = mouse->x < map.width / 2;
    const bool top = mouse->y < map.height / 2;
    const MapCorner corner = top ? (left ? MapCorner::BottomRight : MapCorner::BottomLeft)
                                 : (left ? MapCorner::TopRight : MapCorner::TopLeft);
    return {"lon " + FourDecimals(LongitudeAtPixel(calibration, mouse->x)) + "   lat " +
                FourDecimals(LatitudeAtPixel(calibration, mouse->y)) + "   pixel " +
                std::to_string(mouse->x) + ", " + std::to_string(mouse->y),
            corner};
}

}  // namespace maputil
