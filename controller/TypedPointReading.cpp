/*
 * Turns the two texts typed for a point into a place, or into a reason for each field that gives
 * none. ReadField takes each text on its own and yields either a decimal or a problem: a plain
 * decimal is taken directly, any other text goes to ReadCoordinateText. ReadTypedPoint needs a
 * decimal from both fields before it calls ReadReferencePoint, and turns a range error found there
 * back into problems of the single fields.
 */
#include "controller/TypedPointReading.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "controller/CoordinateText.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

// What one field of a typed point says.
struct FieldReading {
    // Present but empty for an empty field, which is no problem in itself.
    std::optional<std::string> decimal;  // the text the core reads, when there is one
    ToolText problem;                    // why there is none
    bool outOfRange = false;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view WithoutSurroundingSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

FieldReading ReadField(const std::string& typed, CoordinateField field) {
    const std::string_view text = WithoutSurroundingSpaces(typed);
    if (text.empty()) {
        return {std::string(), {}, false};
    }
    if (IsPlainDecimal(text)) {
        if (!CutKeepsThousandths(text)) {
            const std::string read(text.substr(0, ReferenceTextLimit));
            return {std::nullopt,
                    ToolText(texts::TypedTextCut,
                             {ToolText::Verbatim(std::to_string(ReferenceTextLimit)),
                              ToolText::Verbatim(read)}),
                    false};
        }
        return {std::string(text), {}, false};
    }
    const auto parsed = ReadCoordinateText(typed, field);
    if (const auto* values = std::get_if<ParsedCoordinates>(&parsed)) {
        const bool longitude = field == CoordinateField::Longitude;
        const auto& mine = longitude ? values->longitude : values->latitude;
        const auto& other = longitude ? values->latitude : values->longitude;
        // A text with both coordinates, or with only the other one, is refused, since a field may
        // speak only for itself.
        if (mine && !other) {
            return {*mine, {}, false};
        }
        return {std::nullopt, texts::PairTyped, false};
    }
    switch (std::get<CoordinateTextError>(parsed)) {
        // The flag must be set here because ReadTypedPoint skips its own range check when a field
        // has no decimal.
        case CoordinateTextError::OutOfRange:
            return {std::nullopt, OutOfRangeText, true};
        case CoordinateTextError::WrongField:
            return {std::nullopt,
                    field == CoordinateField::Longitude ? texts::LatitudeAsLongitude
                                                        : texts::LongitudeAsLatitude,
                    false};
        case CoordinateTextError::Unreadable:
            break;
    }
    return {std::nullopt, texts::NotACoordinate, false};
}

}  // namespace

bool IsPlainDecimal(std::string_view typed) {
    std::string_view text = WithoutSurroundingSpaces(typed);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    // At least one digit is required, so "-" and "." fail; "1e5" fails on its letter and "1.2.3"
    // on its second point.
    return std::any_of(text.begin(), text.end(), IsDigit) &&
           text.find_first_not_of(".0123456789") == std::string_view::npos &&
           std::count(text.begin(), text.end(), '.') <= 1;
}

bool CutKeepsThousandths(std::string_view decimal) {
    // Without a point every character belongs to the whole degrees, so the point is taken to stand
    // at the end.
    const std::size_t point = std::min(decimal.find('.'), decimal.size());
    // A cut in the whole degrees moves the digits it keeps to lower places, so that only
    // zeros keep their worth there.
    const std::size_t firstDropped = ReferenceTextLimit < point ? 0 : ReferenceTextLimit;
    // Thousandths are the last place that counts: at most 0.000999... goes beyond them.
    const std::size_t end = std::min(decimal.size(), point + 4);
    // For "-109.9128" the point is at 4, so end is 8 and the final digit, at index 8, is never
    // looked at. A sign or the point itself carries no value and is passed over.
    for (std::size_t i = firstDropped; i < end; ++i) {
        if (IsDigit(decimal[i]) && decimal[i] != '0') {
            return false;
        }
    }
    return true;
}

TypedPointReading ReadTypedPoint(const std::string& longitude, const std::string& latitude) {
    const FieldReading lon = ReadField(longitude, CoordinateField::Longitude);
    const FieldReading lat = ReadField(latitude, CoordinateField::Latitude);
    TypedPointReading state;
    state.longitudeProblem = lon.problem;
    state.latitudeProblem = lat.problem;
    state.outOfRange = lon.outOfRange || lat.outOfRange;
    // When either field was refused, reading keeps its default value.
    if (lon.decimal && lat.decimal) {
        state.reading = ReadReferencePoint(*lon.decimal, *lat.decimal);
        // ReadField does not check the range of plain decimals, so an error in one first shows up
        // here.
        if (state.reading.state == PointState::OutOfRange) {
            state.outOfRange = true;
            if (state.reading.longitudeOutOfRange) {
                state.longitudeProblem = OutOfRangeText;
            }
            if (state.reading.latitudeOutOfRange) {
                state.latitudeProblem = OutOfRangeText;
            }
        }
    }
    return state;
}

}  // namespace maputil
