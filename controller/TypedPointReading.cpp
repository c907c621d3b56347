#include "controller/TypedPointReading.h"

#include <optional>
#include <variant>

#include "controller/CoordinateText.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

// What one field of a typed point says.
struct FieldReading {
    std::optional<std::string> decimal;  // the text the core reads, when there is one
    ToolText problem;                    // why there is none
    bool outOfRange = false;
};

FieldReading ReadField(const std::string& typed, CoordinateField field) {
    if (typed.empty() || IsPlainDecimal(typed)) {
        return {typed, {}, false};
    }
    const auto parsed = ReadCoordinateText(typed, field);
    if (const auto* values = std::get_if<ParsedCoordinates>(&parsed)) {
        const bool longitude = field == CoordinateField::Longitude;
        const auto& mine = longitude ? values->longitude : values->latitude;
        const auto& other = longitude ? values->latitude : values->longitude;
        if (mine && !other) {
            return {*mine, {}, false};
        }
        return {std::nullopt, texts::PairTyped, false};
    }
    switch (std::get<CoordinateTextError>(parsed)) {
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
    return !typed.empty() && typed.find_first_not_of(" +-.0123456789") == std::string_view::npos;
}

TypedPointReading ReadTypedPoint(const std::string& longitude, const std::string& latitude) {
    const FieldReading lon = ReadField(longitude, CoordinateField::Longitude);
    const FieldReading lat = ReadField(latitude, CoordinateField::Latitude);
    TypedPointReading state;
    state.longitudeProblem = lon.problem;
    state.latitudeProblem = lat.problem;
    state.outOfRange = lon.outOfRange || lat.outOfRange;
    if (lon.decimal && lat.decimal) {
        state.reading = ReadReferencePoint(*lon.decimal, *lat.decimal);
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
