/*
 * Checks the named colours and the list that offers them.
 */
#include "geometry/ColourPalette.h"

#include <gtest/gtest.h>

#include <set>

namespace maputil {
namespace {

TEST(ColourPalette, LooksNamesUpExactlyAndFallsBackToRed) {
    struct Case {
        const char* asked;
        const char* name;
        Rgb colour;
    };
    // Names match exactly, so a different spelling, a lower-case letter or a trailing space leads
    // to Red. The result then carries the name Red and not the one asked for.
    const Case cases[] = {
        {"Red", "Red", {220, 0, 0}},
        {"Blue", "Blue", {0, 0, 220}},
        {"Green", "Green", {0, 220, 0}},
        {"Dark Red", "Dark Red", {160, 0, 0}},
        {"Dark Blue", "Dark Blue", {0, 0, 160}},
        {"Dark Green", "Dark Green", {0, 150, 0}},
        {"White", "White", {255, 255, 255}},
        {"Gray", "Gray", {128, 128, 128}},
        {"Black", "Black", {0, 0, 0}},
        {"Grey", "Red", {220, 0, 0}},
        {"red", "Red", {220, 0, 0}},
        {"", "Red", {220, 0, 0}},
        {"Black ", "Red", {220, 0, 0}},
    };
    for (const auto& c : cases) {
        const ColourChoice choice = LookUpColour(c.asked);
        EXPECT_EQ(choice.name, c.name) << c.asked;
        EXPECT_EQ(choice.colour, c.colour) << c.asked;
    }
}

TEST(ColourPalette, OffersEveryPaletteNameOnce) {
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    const std::set<std::string_view> offered(ColourListOrder.begin(), ColourListOrder.end());
    EXPECT_EQ(offered.size(), ColourListOrder.size());
    for (std::string_view name : ColourListOrder) {
        // An unknown name would come back as Red, so this also proves that each offered name has a
        // colour.
        EXPECT_EQ(LookUpColour(name).name, name);
    }
    EXPECT_EQ(ColourListOrder.front(), "Red");
}

}  // namespace
}  // namespace maputil
