/*
 * Looks places up in the generated city table and holds the name handling for it. Typed text and
 * table names both go through FoldedName before they are compared. The table is scanned from its
 * start and the first matches win, so its order decides the order of completions.
 */
#include "controller/Gazetteer.h"

#include "resources/CityTable.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

Place FromTable(const City& city) {
    return {std::string(city.name), {}, city.longitude, city.latitude, 0};
}

}  // namespace

std::string PlaceText(const Place& place) {
    return place.country.empty() ? place.name
                                 : Filled(texts::PlaceInCountry, {place.name, place.country});
}

std::string FoldedName(std::string_view text) {
    std::string folded;
    bool space = false;
    for (const char c : text) {
        if (IsSpace(c)) {
            // A space is only remembered here and written before the next other character, which
            // drops those at the end; at the start folded is still empty, so none is remembered.
            space = !folded.empty();
            continue;
        }
        if (space) {
            folded += ' ';
            space = false;
        }
        // Bytes outside A to Z pass unchanged, which keeps UTF-8 intact but leaves "É" and "é"
        // different.
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

PlaceQuery ReadPlaceQuery(std::string_view text) {
    const auto comma = text.rfind(',');
    if (comma == std::string_view::npos) {
        return {FoldedName(text), {}};
    }
    return {FoldedName(text.substr(0, comma)), FoldedName(text.substr(comma + 1))};
}

std::vector<Place> TableGazetteer::Complete(std::string_view prefix, std::size_t max) const {
    const std::string folded = FoldedName(prefix);
    std::vector<Place> places;
    // Every name starts with an empty text, so blank input would list the table's first cities.
    if (folded.empty()) {
        return places;
    }
    for (const City& city : Cities()) {
        if (places.size() < max && FoldedName(city.name).starts_with(folded)) {
            places.push_back(FromTable(city));
        }
    }
    return places;
}

std::optional<Place> TableGazetteer::Find(std::string_view text) const {
    // The table knows no countries: "Rome, Italy" is Rome.
    const PlaceQuery query = ReadPlaceQuery(text);
    if (query.name.empty()) {
        return std::nullopt;
    }
    for (const City& city : Cities()) {
        if (FoldedName(city.name) == query.name) {
            return FromTable(city);
        }
    }
    return std::nullopt;
}

const Gazetteer& CityTableGazetteer() {
    static const TableGazetteer table;
    return table;
}

}  // namespace maputil
