#pragma once

#include <string>
#include <vector>

#include "controller/Gazetteer.h"

namespace maputil {

// GeoNames' cities of over 15,000 inhabitants with their countries, as libgeonames ships them,
// in the language the library is set to. A name is matched by its beginning, ASCII case and
// accents aside ("sao" begins "São Paulo"), and the places found come the most populous first.
// The library's own search costs a tenth of a second a query, too slow for every key typed: the
// cities are read from it once, at the first lookup, and searched here.
class GeonamesGazetteer : public Gazetteer {
  public:
    std::vector<Place> Complete(std::string_view prefix, std::size_t max) const override;
    std::optional<Place> Find(std::string_view text) const override;

  private:
    struct Entry {
        Place place;
        std::string foldedName;  // ASCII, lower case
        std::string foldedCountry;
    };
    const std::vector<Entry>& Entries() const;

    mutable std::vector<Entry> entries_;  // the most populous first; read at the first lookup
};

// The text in ASCII (accents dropped, as the "C" locale transliterates), folded by FoldedName.
std::string AsciiFolded(std::string_view utf8);

}  // namespace maputil
