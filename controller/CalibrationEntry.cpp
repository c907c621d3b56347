/*
 * Converts a map calibration to the four texts a user edits and reads such texts back.
 * ReadCalibrationTexts parses the fields independently, so each bad one gets its own rule, and
 * yields a calibration only when all four read. Parsing works on scaled integers, so range and
 * decimal checks are exact and a float appears only at the end.
 */
#include "controller/CalibrationEntry.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "mapdata/NumberText.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

constexpr std::int64_t kRatioScale = 10000;  // four decimals
// The bound in ten-thousandths, 999.9999 * 10000; it must agree with CalibrationRatioBound, which
// the rule's text shows.
constexpr std::int64_t kRatioBoundScaled = 9999999;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The sign and the digits, up to 18 of them (leading zeros aside): no sum here overflows.
std::optional<std::int64_t> SignedDigits(std::string_view& text, bool& negative) {
    // Consumes what it reads and leaves the rest to the caller: "12a" leaves "a". The sign is
    // returned apart from the value, as "-0.5" has a whole part of 0 that could not carry it.
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    int significant = 0;
    bool any = false;
    while (!text.empty() && IsDigit(text.front())) {
        any = true;
        // Leading zeros do not count, so "000123" has three significant digits; a nineteenth is
        // refused before it is added.
        if (value != 0 || text.front() != '0') {
            if (++significant > 18) {
                return std::nullopt;
            }
        }
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
    }
    if (!any) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ReadZeroPoint(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    const auto digits = SignedDigits(text, negative);
    if (!digits || !text.empty()) {
        return std::nullopt;
    }
    // Negated in 64 bits before the range check, so -2147483648 is accepted while 2147483648 is
    // refused.
    const std::int64_t value = negative ? -*digits : *digits;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<float> ReadRatio(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    const auto whole = SignedDigits(text, negative);
    // The integer division gives 999; refusing larger whole parts here also keeps the
    // multiplication below from overflowing.
    if (!whole || *whole > kRatioBoundScaled / kRatioScale) {
        return std::nullopt;
    }
    std::int64_t scaled = *whole * kRatioScale;
    if (!text.empty() && (text.front() == '.' || text.front() == ',')) {
        text.remove_prefix(1);
        // Each digit is worth a tenth of the last: "1.25" goes from 10000 to 12000 to 12500. A
        // fifth decimal brings unit to 0 and is refused even if it is a zero, while "12." reads as
        // 12.
        std::int64_t unit = kRatioScale;
        while (!text.empty() && IsDigit(text.front())) {
            unit /= 10;
            if (unit == 0) {
                return std::nullopt;  // a fifth decimal
            }
            scaled += (text.front() - '0') * unit;
            text.remove_prefix(1);
        }
    }
    if (!text.empty() || scaled == 0 || scaled > kRatioBoundScaled) {
        return std::nullopt;
    }
    const double value = static_cast<double>(negative ? -scaled : scaled) / kRatioScale;
    return static_cast<float>(value);
}

}  // namespace

CalibrationFieldTexts CalibrationTexts(const MapCalibration& calibration) {
    return {std::to_string(calibration.LongitudeZeroInPixel),
            std::to_string(calibration.LatitudeZeroInPixel),
            FormatFixed(calibration.PixelRatioPerDegreeX, 4),
            FormatFixed(calibration.PixelRatioPerDegreeY, 4)};
}

// Fields 0 and 1 are the zero point, the others the ratios, in the order of CalibrationFieldTexts.
ToolText CalibrationFieldRule(std::size_t field) {
    if (field < 2) {
        return {texts::WholeNumberRange,
                {ToolText::Verbatim(std::to_string(std::numeric_limits<std::int32_t>::min())),
                 ToolText::Verbatim(std::to_string(std::numeric_limits<std::int32_t>::max()))}};
    }
    return {texts::RatioRange,
            {ToolText::Verbatim(FormatFixed(-CalibrationRatioBound, 4)),
             ToolText::Verbatim(FormatFixed(CalibrationRatioBound, 4))}};
}

CalibrationEntry ReadCalibrationTexts(const CalibrationFieldTexts& texts) {
    CalibrationEntry entry;
    const auto x = ReadZeroPoint(texts[0]);
    const auto y = ReadZeroPoint(texts[1]);
    const auto ratioX = ReadRatio(texts[2]);
    const auto ratioY = ReadRatio(texts[3]);
    // Must keep the order of the fields, since the index also picks the rule and the slot in
    // problems.
    const bool read[] = {x.has_value(), y.has_value(), ratioX.has_value(), ratioY.has_value()};
    for (std::size_t i = 0; i < CalibrationFieldCount; ++i) {
        if (!read[i]) {
            entry.problems[i] = CalibrationFieldRule(i);
        }
    }
    if (x && y && ratioX && ratioY) {
        entry.calibration = MapCalibration{*x, *y, *ratioX, *ratioY};
    }
    return entry;
}

}  // namespace maputil
