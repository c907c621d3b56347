#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/MapCalibration.h"

namespace maputil {

// A calibration file is text with four keys, found anywhere in a line:
//   LongitudeZeroInPixel    =317
//   LatitudeZeroInPixel     =146
//   PixelRatioPerDegreeX    =1.7639
//   PixelRatioPerDegreeY    =1.6222
// Reading is lenient; writing always gives this exact four-line form with CRLF line ends.
//
// A line ends at a line feed, a carriage return, or both together, and is tested whole,
// however long. A NUL byte ends a line's text. Every key found in a line takes the value after
// that line's first "=" (a line without "=" gives no key); a key found again on a later line
// overwrites its value, until all four are found and reading stops. Keys are case-sensitive.
// Zero points read as ParseIntegerLikeAtoi reads them, ratios as ParseDecimalReal does; a
// value that does not fit the calibration's types (a zero point beyond 32 bits, a ratio that
// is no finite 32-bit float) gives no calibration, as a missing key does.

inline constexpr std::array<std::string_view, 4> CalibrationKeys = {
    "LongitudeZeroInPixel",
    "LatitudeZeroInPixel",
    "PixelRatioPerDegreeX",
    "PixelRatioPerDegreeY",
};

// Only this much of a calibration file is read: what one file costs stays bounded, whatever
// its size (a sparse file of many GiB, a link to an endless device).
inline constexpr std::size_t CalibrationFileLimit = std::size_t{1} << 20;

class RegularFile;

enum class CalibrationReadOutcome {
    NotOpened,        // the file cannot be opened
    Incomplete,       // read, but at least one of the four keys is missing
    ValueDoesNotFit,  // all four keys found, but a value does not fit its type
    Complete,         // all four keys found, with values that fit
};

struct CalibrationReadResult {
    CalibrationReadOutcome outcome = CalibrationReadOutcome::NotOpened;
    MapCalibration calibration;  // meaningful only when complete
    // When incomplete: the keys not found, in the order of CalibrationKeys.
    std::vector<std::string_view> missingKeys;
    // When a value does not fit: the keys whose values do not, in the same order.
    std::vector<std::string_view> unfitKeys;
};

// NotOpened as well for anything but a regular file (a folder, a FIFO, a device), at once.
CalibrationReadResult ReadCalibrationFile(const std::filesystem::path& file);

// The bytes the reader takes of an opened file, from where it stands: at most
// CalibrationFileLimit of them, into `bytes` (whatever it held before). False on a read error.
bool ReadCalibrationFileBytes(RegularFile& file, std::string& bytes);

// Reads an opened file from where it stands; NotOpened on a read error.
CalibrationReadResult ReadCalibrationFile(RegularFile& file);

// The reader's rules applied to the first CalibrationFileLimit bytes; the outcome is
// Incomplete, ValueDoesNotFit or Complete.
CalibrationReadResult ReadCalibrationBytes(std::string_view bytes);

// The same for what a stream holds.
CalibrationReadResult ReadCalibration(std::istream& in);

// The file's bytes for a calibration: the four lines, "%i" for the zero point and "%.4f" for
// the ratios, always with "." as the decimal mark.
std::string FormatCalibration(const MapCalibration& calibration);

// Whether the reader reads FormatCalibration's bytes back as the calibration: the same zero
// point and the ratios rounded to four decimals. Not so for a ratio that is not finite
// ("inf" and "nan" read as 0).
bool ReadsBackAsWritten(const MapCalibration& calibration);

// Replaces the file with FormatCalibration's bytes, atomically: the old file stays whole
// unless the new one is completely on disk. False when nothing was written, which is also so
// for a calibration that would not read back as written.
bool WriteCalibrationFile(const std::filesystem::path& file, const MapCalibration& calibration);

}  // namespace maputil
