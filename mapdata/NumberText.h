#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace maputil {

// Numbers typed by people or kept in calibration files are read the way the C library's
// atoi and atof read them in the "C" locale, whatever locale the process runs in: a user
// with a comma-decimal locale must still read "1.7639" as 1.7639.

// Leading white space, an optional sign, then decimal digits up to the first other
// character; 0 without digits. Values beyond 32 bits saturate at the nearest limit.
std::int32_t ParseIntegerLikeAtoi(std::string_view text);

// The same, but nullopt where the value goes beyond 32 bits instead of saturating.
std::optional<std::int32_t> ParseIntegerIfItFits(std::string_view text);

// Leading white space, an optional sign, then a decimal real (digits with an optional point
// and exponent) up to the first character that cannot continue it, read in double precision;
// 0.0 when there is none. Only the decimal form counts: "nan", "inf" and hexadecimal read as
// 0 ("0x10" as its leading "0"), so no text gives a NaN and none a value its reader cannot
// see in it. Beyond the double range: an infinity, or 0 below it.
double ParseDecimalReal(std::string_view text);

// The value with that many decimals, rounded as printf's "%.Nf" rounds in the "C" locale,
// whatever locale the process runs in: "." as the decimal mark, no digit grouping.
std::string FormatFixed(double value, int decimals);

}  // namespace maputil
