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

// Spaces around a text are no part of it, and spaces alone are an empty field. A plain decimal
// number is read as it always was, by its first ReferenceTextLimit characters, as long as the
// digits beyond them are worth less than a thousandth of a degree; anything else must be
// coordinates as people write them, read whole, or it is refused with the reason: never
// silently misread.
TypedPointReading ReadTypedPoint(const std::string& longitude, const std::string& latitude);

// A whole decimal number, spaces around it aside: an optional sign, then digits with at most
// one point among or around them ("12.5", "-.5", "5.").
bool IsPlainDecimal(std::string_view typed);

// Whether cutting a plain decimal to its first ReferenceTextLimit characters leaves its value
// within a thousandth of a degree: "-109.9128" reads as -109.912, "0000012.5" would be 12.
bool CutKeepsThousandths(std::string_view decimal);

}  // namespace maputil
