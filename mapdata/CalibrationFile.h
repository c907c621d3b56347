#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "mapdata/MapCalibration.h"

namespace maputil {

// A calibration file is text with four keys, found anywhere in a line:
//   LongitudeZeroInPixel    =317
//   LatitudeZeroInPixel     =146
//   PixelRatioPerDegreeX    =1.7639
//   PixelRatioPerDegreeY    =1.6222
// Reading is lenient; writing always gives this exact four-line form with CRLF line ends.

enum class CalibrationReadOutcome {
    NotOpened,   // the file cannot be opened
    Incomplete,  // read, but at least one of the four keys is missing
    Complete,    // all four keys found
};

struct CalibrationReadResult {
    CalibrationReadOutcome outcome = CalibrationReadOutcome::NotOpened;
    MapCalibration calibration;  // meaningful only when complete
};

// Longest piece of a line looked at in one go; longer lines are taken in pieces of this size,
// each tested as a line of its own.
inline constexpr std::size_t CalibrationLinePiece = 349;

CalibrationReadResult ReadCalibrationFile(const std::filesystem::path& file);

// The reader's rules applied to any stream; the outcome is Incomplete or Complete.
CalibrationReadResult ReadCalibration(std::istream& in);

// The file's bytes for a calibration: the four lines, "%i" for the zero point and "%.4f" for
// the ratios, always with "." as the decimal mark.
std::string FormatCalibration(const MapCalibration& calibration);

// Replaces the file with FormatCalibration's bytes, atomically: the old file stays whole
// unless the new one is completely on disk. False when nothing was written.
bool WriteCalibrationFile(const std::filesystem::path& file, const MapCalibration& calibration);

}  // namespace maputil
