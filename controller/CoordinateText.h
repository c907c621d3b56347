#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace maputil {

// Which field of a reference point a text was typed into.
enum class CoordinateField { Longitude, Latitude };

// The decimal texts the core reads (ReadReferencePoint) for the fields a typed text fills:
// the field it was typed into, or both for a pasted pair. A field left out is not touched.
struct ParsedCoordinates {
    std::optional<std::string> longitude;
    std::optional<std::string> latitude;

    friend bool operator==(const ParsedCoordinates&, const ParsedCoordinates&) = default;
};

enum class CoordinateTextError {
    Unreadable,  // no form below reads it
    WrongField,  // N or S typed alone into a longitude field, E or W into a latitude field
    OutOfRange,  // a longitude beyond -180..180 or a latitude beyond -90..90
};

// Reads coordinates as people write them:
// - one value: decimal degrees with "." or a lone "," as the decimal mark ("-0.1276",
//   "12,4964"), or degrees, minutes and seconds, each but the last whole, minutes and seconds
//   under 60, written with marks (° or º; ' ′ or ’; " ″ ” or '') or apart by spaces
//   ("51°30'N", "51 30 N", "0°7'39\"W", "51°30.5'"); with a leading sign ("+", "-", "−") or a
//   hemisphere letter (N, S, E, W in either case) before or after, not both.
// - a pair, as map services copy it: two values split by ";", by "," and a space, by a lone
//   "," where a "." shows the decimals, after a hemisphere letter and a space, or by spaces
//   alone where both values show their decimals with a "." ("41.9028, 12.4964",
//   "41.9028 N, 12.4964 E", "51°30'N 0°7'W", "41.9028 12.4964"). Latitude comes first
//   unless the letters say otherwise; it fills both fields whichever field it was typed in.
// A lone value with a letter of the other axis is refused rather than moved to the other
// field: the user would not see where it went. Blank text gives an empty text for the field.
// The results are DegreesText of the values.
std::variant<ParsedCoordinates, CoordinateTextError> ReadCoordinateText(std::string_view typed,
                                                                        CoordinateField field);

// Degrees as the decimal text the core reads: 4 decimals, fewer where that would pass
// ReferenceTextLimit ("-109.9128" becomes "-109.913"); never "-0.0000".
std::string DegreesText(double degrees);

}  // namespace maputil
