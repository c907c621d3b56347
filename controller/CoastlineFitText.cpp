/*
 * Turns the outcome of a coastline fit into words for the user: a fixed text for each refusal, or
 * a pattern filled with two rounded figures.
 */
#include "controller/CoastlineFitText.h"

#include <cmath>

#include "mapdata/NumberText.h"
#include "resources/ToolTexts.h"

namespace maputil {

std::string_view CoastlineFitRefusalText(CoastlineFitRefusal refusal) {
    switch (refusal) {
        case CoastlineFitRefusal::NoImage:
            return texts::CoastFitNoImage;
        case CoastlineFitRefusal::NoEdges:
            return texts::CoastFitNoEdges;
        case CoastlineFitRefusal::TooLittleCoast:
            return texts::CoastFitTooLittleCoast;
        case CoastlineFitRefusal::NoMatch:
            return texts::CoastFitNoMatch;
        case CoastlineFitRefusal::Ambiguous:
            return texts::CoastFitAmbiguous;
        // None shares the text after the switch, as does a value outside the enumeration.
        case CoastlineFitRefusal::None:
            break;
    }
    return texts::CoastFitNothing;
}

ToolText CoastlineFitFigures(std::string_view pattern, const CoastlineFitQuality& quality) {
    // A coastShare of 0.876 becomes 87.6, then "88"; a meanDistance of 1.234 becomes "1.23".
    return {pattern,
            {ToolText::Verbatim(FormatFixed(quality.meanDistance, 2)),
             ToolText::Verbatim(FormatFixed(std::round(100.0 * quality.coastShare), 0))}};
}

}  // namespace maputil
