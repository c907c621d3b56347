#include "controller/MapDescription.h"

#include "controller/MapLabel.h"
#include "resources/ToolTexts.h"

namespace maputil {

std::string MapDescription(std::string_view mapName, const Scene& scene,
                           const LeftoverError& error) {
    std::string text = Filled(texts::DescribeMap, {mapName});
    if (!scene.imageShown) {
        return text + " " + std::string(texts::DescribeNoImage);
    }
    std::size_t pinned = 0;
    for (std::size_t i = 0; i < scene.points.size(); ++i) {
        const PointScene& point = scene.points[i];
        const std::string number = std::to_string(i + 1);
        if (point.cross) {
            text += " " + Filled(texts::DescribeCross, {number, std::to_string(point.cross->x),
                                                        std::to_string(point.cross->y)});
        }
        if (point.pin) {
            const std::string leftover = pinned < error.residuals.size()
                                             ? PinOffsetText(error.residuals[pinned])
                                             : std::string(texts::NoValue);
            ++pinned;
            text += " " + Filled(texts::DescribePin, {number, std::to_string(point.pin->x),
                                                      std::to_string(point.pin->y), leftover});
        }
    }
    if (!scene.label.text.empty()) {
        text += " " + Filled(texts::DescribeLabel, {scene.label.text.English()});
    }
    return text;
}

}  // namespace maputil
