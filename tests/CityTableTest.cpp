/*
 * Checks the built-in city table for order, for unique names and for coordinates taken from two
 * sources. The tests read the table through Cities(), and two of them look up single cities with
 * the exact-match helper Find. Coordinates are compared as exact floats, so an entry has to be
 * rounded to the same four decimals as the value expected here.
 */
#include "resources/CityTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "geometry/SampleRoutes.h"

namespace maputil {
namespace {

std::string Lower(std::string_view name) {
    // Works on a copy, as the table's names are read-only views. The lambda takes unsigned char
    // because std::tolower is undefined for negative values, which a plain char can hold.
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The one name under which "New York", "new-york" and "New_York" count.
std::string Folded(std::string_view name) {
    std::string folded = Lower(name);
    std::ranges::replace_if(
        folded, [](char c) { return c == '-' || c == '_'; }, ' ');
    return folded;
}

// Matches case and punctuation exactly and gives null for a missing name, so callers assert before
// they dereference.
const City* Find(std::string_view name) {
    const auto cities = Cities();
    const auto found = std::ranges::find(cities, name, &City::name);
    return found == cities.end() ? nullptr : &*found;
}

TEST(CityTable, NamesAreUniqueAndSortedWithoutRegardToCase) {
    const auto cities = Cities();
    ASSERT_GT(cities.size(), 300u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        // insert reports false for a duplicate. The order check below would let "New York" and
        // "New-York" both pass, as they still differ in lower case.
        EXPECT_TRUE(names.insert(Folded(cities[i].name)).second) << cities[i].name;
        if (i > 0) {
            EXPECT_LT(Lower(cities[i - 1].name), Lower(cities[i].name))
                << cities[i - 1].name << " / " << cities[i].name;
        }
    }
}

TEST(CityTable, RouteCitiesKeepTheRoutesCoordinates) {
    const auto rome = Find("Rome");
    ASSERT_NE(rome, nullptr);
    EXPECT_EQ(*rome, (City{"Rome", 12.5054f, 41.8901f}));  // tzdata says 12.4833, 41.9
    for (const auto& route : SampleRoutes) {
        for (const GeoPoint place : {route.from, route.to}) {
            // Compares coordinates and not names, so a city of a route may be spelled differently
            // in the table.
            EXPECT_TRUE(std::ranges::any_of(Cities(),
                                            [&](const City& city) {
                                                return city.longitude == place.longitude &&
                                                       city.latitude == place.latitude;
                                            }))
                << route.fromCity << " / " << route.toCity;
        }
    }
    ASSERT_NE(Find("New York"), nullptr);
    EXPECT_EQ(Find("New York")->longitude, -73.9621f);
}

// ISO 6709 degrees and minutes, and seconds where given; the name after the last "/".
TEST(CityTable, TimeZoneCitiesAreInDecimalDegrees) {
    const City expected[] = {
        {"Andorra", 1.5167f, 42.5f},            // +4230+00131
        {"Buenos Aires", -58.45f, -34.6f},      // -3436-05827, America/Argentina/Buenos_Aires
        {"Los Angeles", -118.2428f, 34.0522f},  // +340308-1181434
    };
    // Los Angeles, for example: 34 + 3/60 + 8/3600 = 34.0522, and 118 + 14/60 + 34/3600 =
    // 118.2428, negative for west.
    for (const auto& city : expected) {
        const auto found = Find(city.name);
        ASSERT_NE(found, nullptr) << city.name;
        EXPECT_EQ(*found, city);
    }
}

}  // namespace
}  // namespace maputil
