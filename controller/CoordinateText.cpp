/*
 * Turns typed coordinates into the decimal texts of one field or both. ReadCoordinateText trims
 * the text, asks SplitPair whether it holds two values, and passes each value through CommaAsPoint
 * to ReadValue, which eats it from the front and refuses anything left over. The split has to come
 * before commas become points, since a comma may also separate a pair. Hemisphere letters then
 * settle the axes and ranges are checked against them; only after that are fields written, so a
 * refusal never comes with a half-filled result.
 */
#include "controller/CoordinateText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "controller/ReferencePoint.h"
#include "mapdata/NumberText.h"

namespace maputil {
namespace {

struct Value {
    // Already signed: S or W has made it negative.
    double degrees = 0.0;
    std::optional<CoordinateField> axis;  // from a hemisphere letter
};

// Unlike std::isspace, this takes negative chars too, which UTF-8 bytes can be, and does not
// depend on the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsHemisphere(char c) {
    const char u = Upper(c);
    return u == 'N' || u == 'S' || u == 'E' || u == 'W';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes one of the marks from the front of the text; the longest first, so that "''" is
// seconds and not minutes.
bool TakeAny(std::string_view& text, std::initializer_list<std::string_view> marks) {
    for (const auto mark : marks) {
        if (text.starts_with(mark)) {
            text.remove_prefix(mark.size());
            return true;
        }
    }
    return false;
}

void SkipSpaces(std::string_view& text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
}

// Which of degrees (0), minutes (1) or seconds (2) a mark at the front names, taking it.
std::optional<int> TakeMark(std::string_view& text) {
    if (TakeAny(text, {"\u00b0", "\u00ba"})) {
        return 0;
    }
    if (TakeAny(text, {"''", "\"", "\u2033", "\u201d"})) {
        return 2;
    }
    if (TakeAny(text, {"'", "\u2032", "\u2019"})) {
        return 1;
    }
    return std::nullopt;
}

struct Number {
    double value = 0.0;
    bool whole = true;
};

// Digits with at most one ".", all of which the number must take.
std::optional<Number> TakeNumber(std::string_view& text) {
    std::size_t length = 0;
    // Only digits and points get in, so from_chars never sees the exponents, "inf" or "nan" it
    // would accept.
    while (length < text.size() && (IsDigit(text[length]) || text[length] == '.')) {
        ++length;
    }
    const std::string_view digits = text.substr(0, length);
    Number number{0.0, digits.find('.') == digits.npos};
    const auto result = std::from_chars(digits.data(), digits.data() + length, number.value);
    // In "1.2.3" from_chars stops at the second point, short of the end, so the number is refused;
    // a lone "." is an error by itself.
    if (result.ec != std::errc{} || result.ptr != digits.data() + length) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return number;
}

CoordinateField AxisOf(char letter) {
    const char u = Upper(letter);
    return u == 'N' || u == 'S' ? CoordinateField::Latitude : CoordinateField::Longitude;
}

bool IsNegative(char letter) {
    const char u = Upper(letter);
    return u == 'S' || u == 'W';
}

// Reads one value: a sign or letter, one to three parts with their marks, and perhaps a letter
// behind. "51°30.5'N" gives the parts 51 and 30.5, so 51 + 30.5 / 60 = 51.5083 degrees of
// latitude.
std::optional<Value> ReadValue(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    bool signed_ = false;
    std::optional<char> letter;
    if (TakeAny(text, {"-", "\u2212"})) {
        signed_ = negative = true;
    } else if (TakeAny(text, {"+"})) {
        signed_ = true;
    } else if (!text.empty() && IsHemisphere(text.front())) {
        letter = text.front();
        text.remove_prefix(1);
    }
    SkipSpaces(text);
    std::array<double, 3> parts{};
    int count = 0;
    bool lastWhole = true;
    // Only the last part may have decimals: a part after them is left over, and refused.
    while (count < 3 && lastWhole && !text.empty() &&
           (IsDigit(text.front()) || text.front() == '.')) {
        const auto number = TakeNumber(text);
        if (!number) {
            return std::nullopt;
        }
        SkipSpaces(text);
        const auto mark = TakeMark(text);
        // count is the position of the part being read, and a mark has to agree with it: "30'"
        // alone is refused because a first part is degrees. Without a mark the position alone
        // decides, as in "51 30".
        if (mark && *mark != count) {
            return std::nullopt;
        }
        SkipSpaces(text);
        parts[count++] = number->value;
        lastWhole = number->whole;
    }
    // Parts not given stay 0 and pass. Degrees have no limit here because the axis may not be
    // known yet; InRange checks them once it is.
    if (count == 0 || !(parts[1] < 60.0 && parts[2] < 60.0)) {
        return std::nullopt;
    }
    // A letter behind is taken only where nothing in front gave a direction. Otherwise it stays in
    // the text and the check below refuses it, as in "-5 S".
    if (!text.empty() && IsHemisphere(text.front()) && !letter && !signed_) {
        letter = text.front();
        text.remove_prefix(1);
    }
    if (!Trim(text).empty()) {
        return std::nullopt;
    }
    Value value{parts[0] + parts[1] / 60.0 + parts[2] / 3600.0, std::nullopt};
    if (letter) {
        value.axis = AxisOf(*letter);
        negative = IsNegative(*letter);
    }
    // The sign goes on the sum and not on the degrees part, where a zero would lose it: "-0°7'39""
    // is 7 / 60 + 39 / 3600 = 0.1275, then -0.1275.
    if (negative) {
        value.degrees = -value.degrees;
    }
    return value;
}

// Where a pasted pair splits: the end of its first value and the start of its second.
std::optional<std::pair<std::size_t, std::size_t>> SplitPair(std::string_view text) {
    // The rules run in order and the first that matches decides. With ";" tried first, the commas
    // of "12,5; 41,9" are left to be decimal marks.
    if (const auto semicolon = text.find(';'); semicolon != text.npos) {
        return std::pair{semicolon, semicolon + 1};
    }
    // The space after the comma tells a separator from a decimal mark: "41,9028, 12,4964" splits
    // at its second comma.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ',' && IsSpace(text[i + 1])) {
            return std::pair{i, i + 1};
        }
    }
    // A lone comma with no space after it separates only beside a point: "41.9,12.5" is a pair,
    // "12,4964" is one value.
    const auto comma = text.find(',');
    if (comma != text.npos && text.find(',', comma + 1) == text.npos &&
        text.find('.') != text.npos) {
        return std::pair{comma, comma + 1};
    }
    // A letter counts only after a digit, so the leading one of "N 51 30" does not split the text.
    // Both offsets lie behind the letter, which keeps it with the first value.
    bool digits = false;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        digits = digits || IsDigit(text[i]);
        if (digits && IsHemisphere(text[i]) && IsSpace(text[i + 1]) &&
            !Trim(text.substr(i + 1)).empty()) {
            return std::pair{i + 1, i + 1};
        }
    }
    // Spaces alone split two values only where both show their decimals: degrees and minutes
    // ("51 30") have none before their last part, so "12.5 13" stays one value, and is refused.
    constexpr std::string_view kSpaces = " \t\n\r\f\v";
    if (const auto gap = text.find_first_of(kSpaces); gap != text.npos) {
        const auto next = text.find_first_not_of(kSpaces, gap);  // the text ends in no space
        const std::string_view first = text.substr(0, gap);
        const std::string_view second = text.substr(next);
        // A second gap rules this split out, and the text is then read as one value.
        if (second.find_first_of(kSpaces) == second.npos && first.find('.') != first.npos &&
            second.find('.') != second.npos) {
            return std::pair{gap, next};
        }
    }
    return std::nullopt;
}

// A lone "," in one value is its decimal mark (a "." beside it leaves the number unreadable).
std::string CommaAsPoint(std::string_view text) {
    std::string value(text);
    // With two or more commas the text stays as it is, and ReadValue refuses it because it never
    // takes a comma.
    const auto comma = value.find(',');
    if (comma != value.npos && value.find(',', comma + 1) == value.npos) {
        value[comma] = '.';
    }
    return value;
}

bool InRange(double degrees, CoordinateField axis) {
    const double limit = axis == CoordinateField::Longitude ? 180.0 : 90.0;
    return std::fabs(degrees) <= limit;
}

CoordinateField Other(CoordinateField axis) {
    return axis == CoordinateField::Longitude ? CoordinateField::Latitude
                                              : CoordinateField::Longitude;
}

void Fill(ParsedCoordinates& parsed, CoordinateField axis, double degrees) {
    (axis == CoordinateField::Longitude ? parsed.longitude : parsed.latitude) =
        DegreesText(degrees);
}

}  // namespace

std::string DegreesText(double degrees) {
    for (int decimals = 4; decimals >= 0; --decimals) {
        std::string written = FormatFixed(degrees, decimals);
        // A text of nothing but "-", "0" and "." is a zero rounded from below, as -0.00001 gives
        // "-0.0000". Its sign goes before the length is measured, so it costs no decimal.
        if (written.find_first_not_of("-0.") == std::string::npos && written.starts_with('-')) {
            written.erase(0, 1);
        }
        // With no decimals left the text is returned whatever its length, so the loop does not run
        // out.
        if (written.size() <= ReferenceTextLimit || decimals == 0) {
            return written;
        }
    }
    return {};
}

std::variant<ParsedCoordinates, CoordinateTextError> ReadCoordinateText(std::string_view typed,
                                                                        CoordinateField field) {
    const std::string_view text = Trim(typed);
    ParsedCoordinates parsed;
    if (text.empty()) {
        (field == CoordinateField::Longitude ? parsed.longitude : parsed.latitude) = "";
        return parsed;
    }
    if (const auto split = SplitPair(text)) {
        const auto first = ReadValue(CommaAsPoint(text.substr(0, split->first)));
        const auto second = ReadValue(CommaAsPoint(text.substr(split->second)));
        if (!first || !second) {
            return CoordinateTextError::Unreadable;
        }
        // A letter on either value settles both axes: "12.5, 41.9 N" makes the first value a
        // longitude.
        CoordinateField firstAxis = CoordinateField::Latitude;
        if (first->axis) {
            firstAxis = *first->axis;
        } else if (second->axis) {
            firstAxis = Other(*second->axis);
        }
        const CoordinateField secondAxis = Other(firstAxis);
        // The first value's letter has already decided, so this catches two letters of one axis,
        // as in "41.9 N, 12.5 S".
        if (second->axis && *second->axis != secondAxis) {
            return CoordinateTextError::Unreadable;
        }
        if (!InRange(first->degrees, firstAxis) || !InRange(second->degrees, secondAxis)) {
            return CoordinateTextError::OutOfRange;
        }
        Fill(parsed, firstAxis, first->degrees);
        Fill(parsed, secondAxis, second->degrees);
        return parsed;
    }
    const auto value = ReadValue(CommaAsPoint(text));
    if (!value) {
        return CoordinateTextError::Unreadable;
    }
    // Tested before the range, so that "120 E" in a latitude field is reported as the wrong field
    // and not as out of range.
    if (value->axis && *value->axis != field) {
        return CoordinateTextError::WrongField;
    }
    if (!InRange(value->degrees, field)) {
        return CoordinateTextError::OutOfRange;
    }
    Fill(parsed, field, value->degrees);
    return parsed;
}

}  // namespace maputil
