/*
 * Reads a typed longitude and latitude into a point and says whether it can be drawn.
 */
#include "controller/ReferencePoint.h"

#include "mapdata/NumberText.h"

namespace maputil {
namespace {

float ReadDegrees(std::string_view typed) {
    // The cut comes before parsing, so what follows the limit cannot change the result:
    // "180.00001" is read as "180.0000" and is still in range.
    return static_cast<float>(ParseDecimalReal(typed.substr(0, ReferenceTextLimit)));
}

// Written so that NaN fails too.
bool Within(float value, float limit) {
    return value >= -limit && value <= limit;
}

}  // namespace

PointReading ReadReferencePoint(std::string_view longitude, std::string_view latitude) {
    PointReading reading;
    if (longitude.empty() || latitude.empty()) {
        return reading;
    }
    reading.at = {ReadDegrees(longitude), ReadDegrees(latitude)};
    // Each axis keeps its own flag, so both fields can be reported at once.
    reading.longitudeOutOfRange = !Within(reading.at.longitude, 180.0f);
    reading.latitudeOutOfRange = !Within(reading.at.latitude, 90.0f);
    reading.state = reading.longitudeOutOfRange || reading.latitudeOutOfRange
                        ? PointState::OutOfRange
                        : PointState::Valid;
    return reading;
}

ToolText OutOfRangeCaption(std::size_t index) {
    return {texts::OutOfRangeCaption, {ToolText::Verbatim(std::to_string(index + 1))}};
}

}  // namespace maputil
