#include "controller/CityLookup.h"

#include <algorithm>

namespace maputil {
namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<City> FindCity(std::string_view typed) {
    const std::string_view name = Trimmed(typed);
    if (name.empty()) {
        return std::nullopt;
    }
    const auto cities = Cities();
    const auto found = std::find_if(cities.begin(), cities.end(), [&](const City& city) {
        return std::equal(city.name.begin(), city.name.end(), name.begin(), name.end(),
                          [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    });
    return found == cities.end() ? std::nullopt : std::optional(*found);
}

}  // namespace maputil
