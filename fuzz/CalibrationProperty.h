#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "mapdata/CalibrationFile.h"

namespace maputil::fuzz {

// strtod, the judge, taught the one rule it does not share with the reader: only the decimal
// form is a number. "nan", "inf" and the like read as 0, and "0x..." as its leading "0".
inline double DecimalStrtod(const char* text) {
    std::string copy(text);
    std::size_t at = 0;
    while (at < copy.size() && std::strchr(" \t\n\v\f\r", copy[at]) != nullptr) {
        ++at;
    }
    if (at < copy.size() && (copy[at] == '+' || copy[at] == '-')) {
        ++at;
    }
    auto digit = [&](std::size_t i) { return i < copy.size() && copy[i] >= '0' && copy[i] <= '9'; };
    if (!digit(at) && !(at < copy.size() && copy[at] == '.' && digit(at + 1))) {
        return 0.0;
    }
    if (copy[at] == '0' && at + 1 < copy.size() && (copy[at + 1] == 'x' || copy[at + 1] == 'X')) {
        copy[at + 1] = ';';  // strtod then stops where the reader stops
    }
    return std::strtod(copy.c_str(), nullptr);
}

// Whatever the writer writes, the reader reads back to the same two integers and to the two
// ratios rounded to four decimals. The C library's printf and strtod are the independent
// judge of "rounded to four decimals".
inline void CheckWriteReadRoundTrip(const MapCalibration& written) {
    std::istringstream in(FormatCalibration(written));
    const CalibrationReadResult read = ReadCalibration(in);
    if (read.outcome != CalibrationReadOutcome::Complete) {
        std::abort();
    }
    if (read.calibration.LongitudeZeroInPixel != written.LongitudeZeroInPixel ||
        read.calibration.LatitudeZeroInPixel != written.LatitudeZeroInPixel) {
        std::abort();
    }
    for (const auto& [ratio, back] :
         {std::pair{written.PixelRatioPerDegreeX, read.calibration.PixelRatioPerDegreeX},
          std::pair{written.PixelRatioPerDegreeY, read.calibration.PixelRatioPerDegreeY}}) {
        static char text[512];
        std::snprintf(text, sizeof text, "%.4f", static_cast<double>(ratio));
        const auto expected = static_cast<float>(DecimalStrtod(text));
        const bool same = back == expected;
        if (!same) {
            std::fprintf(stderr, "ratio %a written as %s read back as %a\n",
                         static_cast<double>(ratio), text, static_cast<double>(back));
            std::abort();
        }
    }
}

}  // namespace maputil::fuzz
