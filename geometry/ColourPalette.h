#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace maputil {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct ColourChoice {
    std::string_view name;  // one of the palette's names
    Rgb colour;
};

inline constexpr std::string_view DefaultColourName = "Red";

// The palette entry whose name equals the given one exactly (case counts); "Red" for any
// other name, so the current name always is a palette name.
ColourChoice LookUpColour(std::string_view name);

// A colour that stands out from the given one, for what is drawn beside the overlay marks: of
// a few bright hues, the one farthest from it.
Rgb ContrastingColour(Rgb colour);

// The order in which the names are offered to the colour list.
inline constexpr std::array<std::string_view, 9> ColourListOrder = {
    "Red", "Blue", "Green", "Dark Red", "Dark Blue", "Dark Green", "Gray", "Black", "White",
};

}  // namespace maputil
