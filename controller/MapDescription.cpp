/*
 * Builds one text by appending to it in a fixed order: the map's name, each point's cross and then
 * its pin, and last the label. Without an image it ends after saying so, and points and label are
 * left out.
 */
#include "controller/MapDescription.h"

#include <string>

#include "controller/MapLabel.h"
#include "resources/ToolTexts.h"

namespace maputil {

ToolText MapDescription(std::string_view mapName, const Scene& scene, const LeftoverError& error) {
    // In the user's language, as the window shows it: a screen reader reads it aloud.
    const ToolText gap = ToolText::Verbatim(" ");
    const auto number = [](auto value) { return ToolText::Verbatim(std::to_string(value)); };
    ToolText text(texts::DescribeMap, {ToolText::Verbatim(std::string(mapName))});
    if (!scene.imageShown) {
        return text + gap + ToolText(texts::DescribeNoImage);
    }
    // Counts pins and not points, as the residuals do: if only points 1 and 3 have pins, point 3
    // takes residuals[1].
    std::size_t pinned = 0;
    for (std::size_t i = 0; i < scene.points.size(); ++i) {
        const PointScene& point = scene.points[i];
        if (point.cross) {
            text += gap + ToolText(texts::DescribeCross,
                                   {number(i + 1), number(point.cross->x), number(point.cross->y)});
        }
        if (point.pin) {
            // There may be fewer residuals than pins; such a pin gets the text for no value.
            ToolText leftover = pinned < error.residuals.size()
                                    ? PinOffsetText(error.residuals[pinned])
                                    : ToolText(texts::NoValue);
            ++pinned;
            text += gap + ToolText(texts::DescribePin, {number(i + 1), number(point.pin->x),
                                                        number(point.pin->y), std::move(leftover)});
        }
    }
    if (!scene.label.text.empty()) {
        text += gap + ToolText(texts::DescribeLabel, {scene.label.text});
    }
    return text;
}

}  // namespace maputil
