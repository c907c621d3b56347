/*
 * Words the label in the map's corner and picks that corner. LabelFor gives the base text, and
 * LeftoverErrorText, MeridianMissText and ParallelMissText give the pieces BuildScene appends to
 * it. Numbers are formatted here and go in as verbatim text, while the wording around them comes
 * from the patterns in texts. Nothing is kept between calls, so their order is free.
 */
#include "controller/MapLabel.h"

#include <algorithm>

#include "geometry/Projection.h"
#include "mapdata/NumberText.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

// Between the parts of a label.
const ToolText kGap = ToolText::Verbatim("   ");

// A dash where there is no value.
ToolText FourDecimals(std::optional<double> value) {
    return value ? ToolText::Verbatim(FormatFixed(*value, 4)) : ToolText(texts::NoValue);
}

std::string Signed(double value, int decimals) {
    std::string out = FormatFixed(value, decimals);
    // A value that rounds to zero from below must not read as negative: -0.04 with one decimal
    // comes as "-0.0", loses its minus here and goes out as "+0.0".
    if (out == "-0.0" || out == "-0") {
        out.erase(0, 1);
    }
    // The test of the first character is for that case: the value is still below zero, but its
    // text has no sign left.
    return value >= 0.0 || out.front() != '-' ? "+" + out : out;
}

ToolText Offset(const PinOffset& offset) {
    return ToolText::Verbatim(Signed(offset.dx, 1) + ", " + Signed(offset.dy, 1));
}

// What is left after the best shift is the ratio's fault once the pins sit a whole pixel
// apart from where their crosses' spacing puts them: less is the truncation of pixels.
bool RatioIsOff(const LeftoverError& error, std::optional<double> fitting,
                double PinOffset::*axis) {
    if (!fitting) {
        return false;
    }
    // Both ends start at zero, so the spread takes in zero too. Residuals of +0.5 and -0.5 span
    // 1.0 and count as off; +0.4 and -0.4 span 0.8 and do not.
    double low = 0.0;
    double high = 0.0;
    for (const PinOffset& residual : error.residuals) {
        low = std::min(low, residual.*axis);
        high = std::max(high, residual.*axis);
    }
    return high - low >= 1.0;
}

// How far a line falls from the map's edge.
ToolText EdgeMiss(std::optional<std::int32_t> pixels) {
    if (!pixels) {
        return texts::NoValue;
    }
    return *pixels == 0 ? ToolText(texts::LabelOnTheEdge)
                        : ToolText(texts::LabelPixels, {ToolText::Verbatim(Signed(*pixels, 0))});
}

}  // namespace

ToolText PinOffsetText(const PinOffset& offset) {
    return Offset(offset);
}

ToolText LeftoverErrorText(const LeftoverError& error, const std::vector<std::size_t>& numbers) {
    ToolText text;
    for (std::size_t i = 0; i < error.residuals.size(); ++i) {
        // With only the second point pinned, numbers holds 2, and the single residual is labelled
        // 2 rather than 1. The position stands in where numbers is too short.
        const std::size_t number = i < numbers.size() ? numbers[i] : i + 1;
        if (i != 0) {
            text += kGap;
        }
        text += {texts::LabelPin,
                 {ToolText::Verbatim(std::to_string(number)), Offset(error.residuals[i])}};
    }
    text += kGap + ToolText(texts::LabelAfterShift, {Offset(error.shift)});
    // The axes are judged apart, so the label may name a fitting ratio for one and not the other.
    // RatioIsOff is false without a fitting ratio, so the dash cannot appear below.
    const bool xOff = RatioIsOff(error, error.fittingRatioX, &PinOffset::dx);
    const bool yOff = RatioIsOff(error, error.fittingRatioY, &PinOffset::dy);
    if (xOff || yOff) {
        const ToolText space = ToolText::Verbatim(" ");
        text += kGap + ToolText(texts::LabelNoShiftFixes);
        if (xOff) {
            text += space + ToolText(texts::LabelRatioX, {FourDecimals(error.fittingRatioX)});
        }
        if (yOff) {
            text += space + ToolText(texts::LabelRatioY, {FourDecimals(error.fittingRatioY)});
        }
    }
    return text;
}

ToolText MeridianMissText(std::optional<std::int32_t> west, std::optional<std::int32_t> east) {
    return {texts::LabelMeridians, {EdgeMiss(west), EdgeMiss(east)}};
}

ToolText ParallelMissText(std::optional<std::int32_t> north, std::optional<std::int32_t> south) {
    return {texts::LabelParallels, {EdgeMiss(north), EdgeMiss(south)}};
}

MapLabel LabelFor(const MapCalibration& calibration, std::optional<PixelPoint> mouse,
                  ImageSize map) {
    if (!mouse) {
        return {{texts::LabelZeroPoint,
                 {ToolText::Verbatim(std::to_string(calibration.LongitudeZeroInPixel)),
                  ToolText::Verbatim(std::to_string(calibration.LatitudeZeroInPixel)),
                  FourDecimals(calibration.PixelRatioPerDegreeX),
                  FourDecimals(calibration.PixelRatioPerDegreeY)}},
                MapCorner::BottomLeft};
    }
    // The middle counts as right and bottom: on a map 100 wide, x 49 is left and x 50 is right. A
    // mouse at the top left sends the label to the bottom right.
    const bool left = mouse->x < map.width / 2;
    const bool top = mouse->y < map.height / 2;
    const MapCorner corner = top ? (left ? MapCorner::BottomRight : MapCorner::BottomLeft)
                                 : (left ? MapCorner::TopRight : MapCorner::TopLeft);
    return {{texts::LabelMouse,
             {FourDecimals(LongitudeAtPixel(calibration, mouse->x)),
              FourDecimals(LatitudeAtPixel(calibration, mouse->y)),
              ToolText::Verbatim(std::to_string(mouse->x)),
              ToolText::Verbatim(std::to_string(mouse->y))}},
            corner};
}

}  // namespace maputil
