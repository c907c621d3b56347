/*
 * Runs place lookups against the GeoNames-backed gazetteer, first directly and then through the
 * tool. CompletePlaces turns an unfinished name into a ranked, limited list of offers, while
 * FindPlace accepts only a whole name, with or without its country. The last test follows one such
 * name from a point's text field to the coordinates shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/CityLookup.h"
#include "gazetteer/GeonamesGazetteer.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

const GeonamesGazetteer kGeonames;

// What completion offers first for a prefix, and where Enter on a name puts its point.
TEST(Gazetteer, OffersTheMostPopulousFirstAndFindsByNameOrNameAndCountry) {
    // Case, accents and surplus spaces must not matter: "sao p" finds São Paulo, and "  new   YORK
    // " finds New York.
    const struct {
        const char* typed;
        const char* first;  // the first completion
    } completions[] = {
        {"Washington", "Washington D.C., United States of America"},
        {"San Francisco", "San Francisco, United States of America"},
        {"san fr", "San Francisco, United States of America"},
        {"Beij", "Beijing, China"},
        {"sao p", "S\u00e3o Paulo, Brazil"},
        {"Rome", "Rome, Italy"},
        {"  new   YORK ", "New York, United States of America"},
    };
    for (const auto& c : completions) {
        const auto offered = CompletePlaces(kGeonames, c.typed, 5);
        ASSERT_FALSE(offered.empty()) << c.typed;
        EXPECT_EQ(PlaceText(offered.front()), c.first) << c.typed;
        EXPECT_LE(offered.size(), 5u);
        // Equal populations may come in either order; a single offer leaves nothing to compare.
        for (std::size_t i = 1; i < offered.size(); ++i) {
            EXPECT_GE(offered[i - 1].population, offered[i].population) << c.typed;
        }
    }
    EXPECT_TRUE(CompletePlaces(kGeonames, "", 5).empty());

    // A bare name means one place, and the country picks another of the same name: "Rome" is the
    // Italian one unless the United States follow it.
    const struct {
        const char* typed;
        float longitude;
        float latitude;
    } finds[] = {
        {"Washington D.C.", -77.0364f, 38.8951f},
        {"washington d.c.,  united states of AMERICA", -77.0364f, 38.8951f},
        {"San Francisco, United States of America", -122.4194f, 37.7749f},
        {"San Francisco, Argentina", -62.0827f, -31.4280f},
        {"Rome", 12.5054f, 41.8901f},  // the route's, not GeoNames' 12.5113, 41.8919
        {" rOME ,  italy ", 12.5054f, 41.8901f},
        {"Rome, United States of America", -85.1647f, 34.2570f},  // no route city
        {"London, Canada", -81.2330f, 42.9834f},
        {"Azores", -25.6667f, 37.7333f},  // a tzdata name GeoNames lacks
    };
    for (const auto& f : finds) {
        const auto place = FindPlace(kGeonames, f.typed);
        ASSERT_TRUE(place) << f.typed;
        // The tolerance is tight enough to tell sources apart: Rome's two longitudes, 12.5054 and
        // 12.5113, differ by 0.0059.
        EXPECT_NEAR(place->longitude, f.longitude, 1e-4) << f.typed;
        EXPECT_NEAR(place->latitude, f.latitude, 1e-4) << f.typed;
    }
    // An unfinished name, a number, a coordinate pair and a known city in an unknown country all
    // find nothing; the last must not fall back to the bare city.
    for (const char* nothing : {"Washingto", "12.5", "41.9028, 12.4964", "Rome, Atlantis"}) {
        EXPECT_FALSE(FindPlace(kGeonames, nothing)) << nothing;
    }
}

class GazetteerTool : public testing::ToolControllerTest {};

// Enter on a completion fills both fields with its place.
TEST_F(GazetteerTool, EnterOnNameAndCountryFillsThePoint) {
    // Built here so that it uses the real gazetteer, with the fixture's view and images.
    ToolController tool(view, images, testing::kToolCaption, kGeonames);
    AddMap("World", 317, 146);
    tool.Start(folder.Path());
    tool.Open();
    // The latitude starts empty, so confirming the longitude field has to fill both.
    tool.SetPointText(0, "San Francisco, United States of America", "");
    tool.ConfirmPointText(0, CoordinateField::Longitude);
    EXPECT_EQ(tool.CurrentScene().points[0].longitudeText, "-122.419");  // 8 characters
    EXPECT_EQ(tool.CurrentScene().points[0].latitudeText, "37.7749");
    EXPECT_EQ(tool.CityCompletions("Washington", 1),
              std::vector<std::string>{"Washington D.C., United States of America"});
}

}  // namespace
}  // namespace maputil
