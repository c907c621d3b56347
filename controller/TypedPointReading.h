#pragma once

#include <string>
#include <string_view>

#include "controller/ReferencePoint.h"
#include "resources/ToolText.h"

namespace maputil {

// What the two typed texts of a point say: the place they give, when both give one, and what
// is wrong with each field that gives none (empty for a field that is fine).
struct TypedPointReading {
    PointReading reading;
    ToolText longitudeProblem;
    ToolText latitudeProblem;
    bool outOfRange = false;

    friend bool operator==(const TypedPointReading&, const TypedPointReading&) = default;
};

// A plain decimal number is read as it always was (its 8-character rule included); anything
// else must be coordinates as people write them, never silently 0.
TypedPointReading ReadTypedPoint(const std::string& longitude, const std::string& latitude);

// Text made only of digits, signs, dots and spaces: read by the plain decimal rule.
bool IsPlainDecimal(std::string_view typed);

}  // namespace maputil
