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

Rgb ContrastingColour(Rgb colour) {
    // Yellow, cyan, orange and violet: none is a palette colour, and each shows on sea and land.
    constexpr Rgb kCandidates[] = {{255, 230, 0}, {0, 230, 230}, {255, 140, 0}, {190, 90, 255}};
    const auto distance = [&](Rgb other) {
        const int r = colour.red - other.red;
        const int g = colour.green - other.green;
        const int b = colour.blue - other.blue;
        return r * r + g * g + b * b;
    };
    Rgb best = kCandidates[0];
    for (const Rgb candidate : kCandidates) {
        if (distance(candidate) > distance(best)) {
            best = candidate;
        }
    }
    return best;
}

}  // namespace maputil
