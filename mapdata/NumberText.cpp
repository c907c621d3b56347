#include "mapdata/NumberText.h"

#include <cctype>
#include <charconv>
#include <limits>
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
double OutOfRangeValue(std::string_view number, bool negative, bool hex) {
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
        const bool digit = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : IsDigit(c);
        if (!digit) {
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
    if (i < number.size() &&
        (number[i] == 'e' || number[i] == 'E' || number[i] == 'p' || number[i] == 'P')) {
        const std::int32_t written = ParseIntegerLikeAtoi(number.substr(i + 1));
        exponent += written;
    }
    const double magnitude = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::int32_t ParseIntegerLikeAtoi(std::string_view text) {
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
        if (value < kMin) {
            return static_cast<std::int32_t>(kMin);
        }
        if (value > kMax) {
            return static_cast<std::int32_t>(kMax);
        }
    }
    return static_cast<std::int32_t>(value);
}

double ParseRealLikeAtof(std::string_view text) {
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes neither a sign of its own (we took it) nor the "0x" of hexadecimal.
    std::chars_format format = std::chars_format::general;
    std::string_view number = text;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const char next = text[2];
        const bool hexDigitFollows =
            std::isxdigit(static_cast<unsigned char>(next)) != 0 ||
            (next == '.' && text.size() > 3 && std::isxdigit(static_cast<unsigned char>(text[3])));
        if (hexDigitFollows) {
            format = std::chars_format::hex;
            number = text.substr(2);
        }
    }
    if (number.empty() || number.front() == '-' || number.front() == '+') {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, format);
    (void)end;
    if (error == std::errc::invalid_argument) {
        return 0.0;
    }
    if (error == std::errc::result_out_of_range) {
        return OutOfRangeValue(number, negative, format == std::chars_format::hex);
    }
    return negative ? -value : value;
}

}  // namespace maputil
