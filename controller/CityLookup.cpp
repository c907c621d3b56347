#include "controller/CityLookup.h"

#include <algorithm>
#include <array>

#include "resources/CityTable.h"

namespace maputil {
namespace {

// The names people look for the routes' cities by, as the generated table holds them with the
// routes' coordinates.
constexpr std::array<std::string_view, 8> kRouteCities = {
    "Cabo San Lucas", "Cape Town", "Geneva", "London", "New York", "Reykjavik", "Rome", "Tokyo"};

std::optional<City> RouteCity(std::string_view foldedName) {
    const auto route = std::find_if(kRouteCities.begin(), kRouteCities.end(),
                                    [&](auto name) { return FoldedName(name) == foldedName; });
    if (route == kRouteCities.end()) {
        return std::nullopt;
    }
    const auto cities = Cities();
    const auto city = std::find_if(cities.begin(), cities.end(),
                                   [&](const City& entry) { return entry.name == *route; });
    return city == cities.end() ? std::nullopt : std::optional(*city);
}

// A route city's place takes the route's coordinates where it is the most populous of its
// name, as the gazetteer finds that name alone.
Place WithRouteCoordinates(const Gazetteer& gazetteer, Place place) {
    const std::string name = FoldedName(place.name);
    const auto route = RouteCity(name);
    if (!route) {
        return place;
    }
    const auto first = gazetteer.Find(name);
    if (first && FoldedName(first->country) == FoldedName(place.country)) {
        place.longitude = route->longitude;
        place.latitude = route->latitude;
    }
    return place;
}

}  // namespace

std::vector<Place> CompletePlaces(const Gazetteer& gazetteer, std::string_view prefix,
                                  std::size_t max) {
    std::vector<Place> places = gazetteer.Complete(prefix, max);
    for (Place& place : places) {
        place = WithRouteCoordinates(gazetteer, std::move(place));
    }
    return places;
}

std::optional<Place> FindPlace(const Gazetteer& gazetteer, std::string_view typed) {
    if (auto place = gazetteer.Find(typed)) {
        return WithRouteCoordinates(gazetteer, std::move(*place));
    }
    // The table's tzdata names that the gazetteer lacks ("Azores"); it knows no countries, so
    // a name with a country is the gazetteer's to answer.
    if (&gazetteer != &CityTableGazetteer() && ReadPlaceQuery(typed).country.empty()) {
        return CityTableGazetteer().Find(typed);
    }
    return std::nullopt;
}

}  // namespace maputil
