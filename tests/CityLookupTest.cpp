#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/CityLookup.h"

namespace maputil {
namespace {

// The city table as the gazetteer of a build without GeoNames: names only, in the table's
// order, found regardless of ASCII case and spaces, a country ignored.
TEST(TableGazetteer, CompletesAndFindsTheTablesCities) {
    const Gazetteer& table = CityTableGazetteer();
    std::vector<std::string> offered;
    for (const Place& place : CompletePlaces(table, " rom", 3)) {
        offered.push_back(PlaceText(place));
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"Rome"}));
    EXPECT_EQ(CompletePlaces(table, "a", 2).size(), 2u);
    EXPECT_TRUE(CompletePlaces(table, " ", 2).empty());

    const struct {
        const char* typed;
        float longitude;
        float latitude;
    } finds[] = {
        {"Rome", 12.5054f, 41.8901f},
        {"  rOME  ", 12.5054f, 41.8901f},
        {"Rome, Italy", 12.5054f, 41.8901f},
        {"new  york", -73.9621f, 40.7702f},
    };
    for (const auto& f : finds) {
        const auto place = FindPlace(table, f.typed);
        ASSERT_TRUE(place) << f.typed;
        EXPECT_EQ(place->longitude, f.longitude) << f.typed;
        EXPECT_EQ(place->latitude, f.latitude) << f.typed;
    }
    for (const char* nothing : {"", "Ro", "Washington", "12.5"}) {
        EXPECT_FALSE(FindPlace(table, nothing)) << nothing;
    }
}

}  // namespace
}  // namespace maputil
