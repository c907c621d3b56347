#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "mapdata/CalibrationFile.h"

namespace maputil::fuzz {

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
        const auto expected = static_cast<float>(std::strtod(text, nullptr));
        const bool same = std::isnan(expected) ? std::isnan(back) : back == expected;
        if (!same) {
            std::fprintf(stderr, "ratio %a written as %s read back as %a\n",
                         static_cast<double>(ratio), text, static_cast<double>(back));
            std::abort();
        }
    }
}

}  // namespace maputil::fuzz
