#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "mapdata/MapCalibration.h"
#include "resources/ToolText.h"

namespace maputil {

// The four values typed by hand, in the order of the file's keys: the zero point's x and y,
// then the ratios.
inline constexpr std::size_t CalibrationFieldCount = 4;
using CalibrationFieldTexts = std::array<std::string, CalibrationFieldCount>;

// A ratio is kept to four decimals, and within this bound "%.4f" of its 32-bit float reads
// back as the very number typed: half a float's step there is below half the last decimal.
inline constexpr double CalibrationRatioBound = 999.9999;

// The values as the file holds them: "%i" for the zero point, "%.4f" for the ratios.
CalibrationFieldTexts CalibrationTexts(const MapCalibration& calibration);

// What a field takes, as its tooltip says and as the reason it is refused.
ToolText CalibrationFieldRule(std::size_t field);

struct CalibrationEntry {
    std::optional<MapCalibration> calibration;  // while every field reads
    // Per field, empty for one that reads: the rule its text breaks.
    std::array<ToolText, CalibrationFieldCount> problems;
};

// The zero point a whole number of 32 bits, a ratio non-zero with at most four decimals
// ("." or ",") within the bound; a sign may lead and blanks surround. Anything else (an
// exponent, "inf", a second number) is refused.
CalibrationEntry ReadCalibrationTexts(const CalibrationFieldTexts& texts);

}  // namespace maputil
