#include "controller/MapLabel.h"

#include <array>
#include <charconv>
#include <cmath>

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

std::string Signed(double value, int decimals) {
    std::array<char, 400> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string out(text.data(), result.ptr);
    if (out == "-0.0" || out == "-0") {
        out.erase(0, 1);
    }
    return value >= 0.0 || out.front() != '-' ? "+" + out : out;
}

std::string Offset(const PinOffset& offset) {
    return Signed(offset.dx, 1) + ", " + Signed(offset.dy, 1);
}

// A fitting ratio that moves the far pin by less than half a pixel is no fault of the ratio.
bool RatioIsOff(std::optional<double> fitting, float ratio) {
    return fitting && std::abs(*fitting - static_cast<double>(ratio)) * 360.0 >= 0.5;
}

}  // namespace

std::string LeftoverErrorText(const MapCalibration& calibration, const LeftoverError& error) {
    std::string text;
    for (std::size_t i = 0; i < error.residuals.size(); ++i) {
        text += (i == 0 ? "pin " : "   pin ") + std::to_string(i + 1) + " " +
                Offset(error.residuals[i]) + " px";
    }
    text += "   after shift " + Offset(error.shift);
    const bool xOff = RatioIsOff(error.fittingRatioX, calibration.PixelRatioPerDegreeX);
    const bool yOff = RatioIsOff(error.fittingRatioY, calibration.PixelRatioPerDegreeY);
    if (xOff || yOff) {
        text += "   no shift fixes:";
        if (xOff) {
            text += " ratio x " + FourDecimals(error.fittingRatioX);
        }
        if (yOff) {
            text += " ratio y " + FourDecimals(error.fittingRatioY);
        }
    }
    return text;
}

std::string MeridianMissText(std::optional<std::int32_t> west, std::optional<std::int32_t> east) {
    const auto miss = [](std::optional<std::int32_t> pixels) {
        return pixels ? (*pixels == 0 ? std::string("on the edge")
                                      : Signed(*pixels, 0) + " px")
                      : std::string("\u2013");
    };
    return "180\u00b0W " + miss(west) + ", 180\u00b0E " + miss(east);
}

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
