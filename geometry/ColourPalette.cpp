#include "geometry/ColourPalette.h"

#include <algorithm>

namespace maputil {
namespace {

// In lookup order. The greens are 220 and 150, not 255 and 128.
constexpr std::array<ColourChoice, 9> ColourPalette = {{
    {"Red", {220, 0, 0}},
    {"Blue", {0, 0, 220}},
    {"Green", {0, 220, 0}},
    {"Dark Red", {160, 0, 0}},
    {"Dark Blue", {0, 0, 160}},
    {"Dark Green", {0, 150, 0}},
    {"White", {255, 255, 255}},
    {"Gray", {128, 128, 128}},
    {"Black", {0, 0, 0}},
}};

}  // namespace

ColourChoice LookUpColour(std::string_view name) {
    const auto it = std::find_if(ColourPalette.begin(), ColourPalette.end(),
                                 [name](const ColourChoice& entry) { return entry.name == name; });
    return it == ColourPalette.end() ? ColourPalette.front() : *it;
}

}  // namespace maputil
