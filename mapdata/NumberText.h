#pragma once

#include <cstdint>
#include <string_view>

namespace maputil {

// Numbers typed by people or kept in calibration files are read the way the C library's
// atoi and atof read them in the "C" locale, whatever locale the process runs in: a user
// with a comma-decimal locale must still read "1.7639" as 1.7639.

// Leading white space, an optional sign, then decimal digits up to the first other
// character; 0 without digits. Values beyond 32 bits saturate at the nearest limit.
std::int32_t ParseIntegerLikeAtoi(std::string_view text);

// Leading white space, then a decimal or hexadecimal real, "inf" or "nan", read in double
// precision; 0.0 when there is no number.
double ParseRealLikeAtof(std::string_view text);

}  // namespace maputil
