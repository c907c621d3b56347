#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maputil {

// A populated place people look for by name, in degrees (east and north positive).
struct Place {
    std::string name;     // UTF-8
    std::string country;  // UTF-8; empty where the source names none
    float longitude = 0.0f;
    float latitude = 0.0f;
    std::uint64_t population = 0;  // 0 where the source counts none

    friend bool operator==(const Place&, const Place&) = default;
};

// "Name, Country", or the name alone where no country is known: what completion offers and
// what the lookup takes back.
std::string PlaceText(const Place& place);

// Where the tool looks places up by name.
class Gazetteer {
  public:
    virtual ~Gazetteer() = default;
    // Places whose name begins with the typed text, the most populous first, at most `max`,
    // one for each PlaceText.
    virtual std::vector<Place> Complete(std::string_view prefix, std::size_t max) const = 0;
    // The place named by the text: "Name" (the most populous of that name) or "Name, Country",
    // regardless of ASCII case and of the spaces around and between the words.
    virtual std::optional<Place> Find(std::string_view text) const = 0;
};

// The generated table of tzdata's principal cities and the routes' cities, without countries
// or populations: the gazetteer wherever no fuller one is built in.
class TableGazetteer : public Gazetteer {
  public:
    std::vector<Place> Complete(std::string_view prefix, std::size_t max) const override;
    std::optional<Place> Find(std::string_view text) const override;
};

// One table gazetteer for the whole run.
const Gazetteer& CityTableGazetteer();

// The text with its white space trimmed and each run of it one space, ASCII lower case: two
// names are the same name when their folded forms are equal.
std::string FoldedName(std::string_view text);

// The typed text split at its last comma into a name and a country (empty without a comma),
// both folded.
struct PlaceQuery {
    std::string name;
    std::string country;
};
PlaceQuery ReadPlaceQuery(std::string_view text);

}  // namespace maputil
