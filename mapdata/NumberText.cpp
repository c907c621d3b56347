#include "mapdata/NumberText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace maputil {
namespace {

// The white space of the "C" locale's isspace.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) {
        ++i;
    }
    return text.substr(i);
}

// from_chars reports a number beyond the double range without its value. strtod gives an
// infinity for overflow and zero for underflow; which one it is follows from the decimal
// exponent of the first significant digit.
double OutOfRangeValue(std::string_view number, bool negative) {
    long long exponent = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    std::size_t i = 0;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        if (c != '0') {
            seenSignificant = true;
        }
        if (seenSignificant && !seenPoint) {
            ++exponent;
        } else if (!seenSignificant && seenPoint) {
            --exponent;
        }
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        const std::int32_t written = ParseIntegerLikeAtoi(number.substr(i + 1));
        exponent += written;
    }
    const double magnitude = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

// The value of digits with an optional point and more digits, and no exponent, when it is
// found exactly: at most 2^53 without the point, and at most 22 digits after it. Both numbers
// of the division are then doubles without rounding, and the division rounds once, correctly,
// to what from_chars gives. Otherwise nullopt. A calibration's ratios all read this way, at a
// fraction of from_chars' cost.
std::optional<double> SimpleDecimal(std::string_view text) {
    constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
    static constexpr std::array<double, 23> kPowersOfTen = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t digits = 0;
    std::size_t i = 0;
    auto takeDigits = [&] {
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
            if (digits > kExact) {
                return false;
            }
        }
        return true;
    };
    if (!takeDigits()) {
        return std::nullopt;
    }
    std::size_t decimals = 0;
    if (i < text.size() && text[i] == '.') {
        const std::size_t first = ++i;
        if (!takeDigits()) {
            return std::nullopt;
        }
        decimals = i - first;
    }
    if (decimals >= kPowersOfTen.size() ||
        (i < text.size() && (text[i] == 'e' || text[i] == 'E'))) {
        return std::nullopt;
    }
    return static_cast<double>(digits) / kPowersOfTen[decimals];
}

}  // namespace

std::optional<std::int32_t> ParseIntegerIfItFits(std::string_view text) {
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulate towards the sign so that the most negative value needs no special case.
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            break;
        }
        const int digit = c - '0';
        value = negative ? value * 10 - digit : value * 10 + digit;
        if (value < kMin || value > kMax) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t ParseIntegerLikeAtoi(std::string_view text) {
    if (const auto value = ParseIntegerIfItFits(text)) {
        return *value;
    }
    const std::string_view rest = SkipSpace(text);
    return !rest.empty() && rest.front() == '-' ? std::numeric_limits<std::int32_t>::min()
                                                : std::numeric_limits<std::int32_t>::max();
}

double ParseDecimalReal(std::string_view text) {
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only the decimal form starts with a digit or a point and a digit. from_chars would also
    // take "inf" and "nan"; "0x10" it reads as its leading "0", as wanted.
    const bool decimal = !text.empty() && (IsDigit(text[0]) ||
                                           (text[0] == '.' && text.size() > 1 && IsDigit(text[1])));
    if (!decimal) {
        return 0.0;
    }
    if (const auto simple = SimpleDecimal(text)) {
        return negative ? -*simple : *simple;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (error == std::errc::invalid_argument) {
        return 0.0;
    }
    if (error == std::errc::result_out_of_range) {
        return OutOfRangeValue(text, negative);
    }
    return negative ? -value : value;
}

std::string FormatFixed(double value, int decimals) {
    std::array<char, 400> text{};  // room for the widest double in fixed notation
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(text.data(), result.ptr);
}

}  // namespace maputil
