/*
 * Answers lookups from a list of cities copied once out of libgeonames, which is loaded at run
 * time so the program also works without it. Complete and Find fold the typed text with
 * AsciiFolded, the same way Entries folded the stored names, and then walk the list from the most
 * populous city down, so the first match is the largest. Where the library cannot be had the list
 * stays empty and both find nothing.
 */
#include "gazetteer/GeonamesGazetteer.h"

#include <dlfcn.h>
#include <geonames.h>

#include <algorithm>
#include <memory>
#include <set>
#include <type_traits>

namespace maputil {

std::string AsciiFolded(std::string_view utf8) {
    // The copy gives the view an ending NUL, which the C function needs.
    const std::string text(utf8);
    const std::unique_ptr<gchar, decltype(&g_free)> ascii(g_str_to_ascii(text.c_str(), "C"),
                                                          &g_free);
    return FoldedName(ascii ? std::string_view(ascii.get()) : std::string_view(text));
}

namespace {

// libgeonames, opened at the first lookup rather than when the program starts: it brings GIO
// and its libraries along, a megabyte and more and milliseconds of every start, for places most
// starts never look up.
struct Geonames {
    decltype(&geonames_get_n_cities) count = nullptr;
    decltype(&geonames_get_city) city = nullptr;
    decltype(&geonames_city_free) free = nullptr;
    decltype(&geonames_city_get_name) name = nullptr;
    decltype(&geonames_city_get_country) country = nullptr;
    decltype(&geonames_city_get_longitude) longitude = nullptr;
    decltype(&geonames_city_get_latitude) latitude = nullptr;
    decltype(&geonames_city_get_population) population = nullptr;

    // Null where the library or one of its functions cannot be had.
    static const Geonames* Opened() {
        static const Geonames opened = [] {
            Geonames library;
            // The handle is never closed, because the function pointers taken from it are used
            // until the program ends.
            void* handle = dlopen("libgeonames.so.0", RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                return library;
            }
            const auto take = [handle](auto& function, const char* symbol) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                    dlsym(handle, symbol));
                return function != nullptr;
            };
            if (!(take(library.count, "geonames_get_n_cities") &&
                  take(library.city, "geonames_get_city") &&
                  take(library.free, "geonames_city_free") &&
                  take(library.name, "geonames_city_get_name") &&
                  take(library.country, "geonames_city_get_country") &&
                  take(library.longitude, "geonames_city_get_longitude") &&
                  take(library.latitude, "geonames_city_get_latitude") &&
                  take(library.population, "geonames_city_get_population"))) {
                // count doubles as the mark of a usable library, so it is cleared even if it was
                // found and a later function was not.
                library.count = nullptr;
            }
            return library;
        }();
        return opened.count != nullptr ? &opened : nullptr;
    }
};

}  // namespace

const std::vector<GeonamesGazetteer::Entry>& GeonamesGazetteer::Entries() const {
    if (!entries_.empty()) {
        return entries_;
    }
    const Geonames* geonames = Geonames::Opened();
    // Opened keeps its failure too, so later lookups come back here without trying to load again.
    if (geonames == nullptr) {
        return entries_;
    }
    const gint count = geonames->count();
    // A negative count would turn into a huge size if it were cast unchecked.
    entries_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (gint i = 0; i < count; ++i) {
        // Each city is freed at the end of its round; its texts are copied into place before that.
        const std::unique_ptr<GeonamesCity, decltype(&geonames_city_free)> city(geonames->city(i),
                                                                                geonames->free);
        if (!city) {
            continue;
        }
        const char* name = geonames->name(city.get());
        const char* country = geonames->country(city.get());
        Place place{name ? name : "", country ? country : "",
                    static_cast<float>(geonames->longitude(city.get())),
                    static_cast<float>(geonames->latitude(city.get())),
                    geonames->population(city.get())};
        // Folding has to come before place is moved from, which leaves its strings unspecified.
        std::string foldedName = AsciiFolded(place.name);
        std::string foldedCountry = AsciiFolded(place.country);
        entries_.push_back({std::move(place), std::move(foldedName), std::move(foldedCountry)});
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.place.population > b.place.population;
    });
    return entries_;
}

std::vector<Place> GeonamesGazetteer::Complete(std::string_view prefix, std::size_t max) const {
    const std::string folded = AsciiFolded(prefix);
    std::vector<Place> offered;
    // Every name begins with an empty prefix, so without this the largest cities would be offered
    // for no input.
    if (folded.empty()) {
        return offered;
    }
    std::set<std::string> texts;
    for (const Entry& entry : Entries()) {
        if (offered.size() == max) {
            break;
        }
        // Two towns of one name in one country read the same: the larger is the one meant.
        if (entry.foldedName.starts_with(folded) && texts.insert(PlaceText(entry.place)).second) {
            offered.push_back(entry.place);
        }
    }
    return offered;
}

std::optional<Place> GeonamesGazetteer::Find(std::string_view text) const {
    const auto comma = text.rfind(',');
    const std::string name = AsciiFolded(text.substr(0, comma));
    // Without a comma, comma + 1 wraps round to 0 and the whole text would be taken as the country
    // too.
    const std::string country =
        comma == std::string_view::npos ? std::string() : AsciiFolded(text.substr(comma + 1));
    if (name.empty()) {
        return std::nullopt;
    }
    for (const Entry& entry : Entries()) {
        // With no country given, or nothing after the comma, the name alone decides and the most
        // populous city wins.
        if (entry.foldedName == name && (country.empty() || entry.foldedCountry == country)) {
            return entry.place;
        }
    }
    return std::nullopt;
}

}  // namespace maputil
