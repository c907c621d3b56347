#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/MapCatalogue.h"
#include "support/TempFolder.h"

namespace maputil::testing {

inline std::vector<std::string> Names(const MapCatalogue& catalogue) {
    std::vector<std::string> names;
    for (const auto& entry : catalogue.Entries()) {
        names.push_back(entry.name);
    }
    return names;
}

// What a skipped name is told with, the coarse reason aside.
struct Told {
    std::string fileName;
    SkipCause cause = SkipCause::NoImage;
    std::vector<std::string_view> keys = {};  // missing, or whose values do not fit
    std::string systemError = {};

    friend bool operator==(const Told&, const Told&) = default;
    friend void PrintTo(const Told& t, std::ostream* out) {
        *out << t.fileName << " (" << static_cast<int>(t.cause) << ") " << t.systemError;
    }
};

inline std::vector<Told> Reasons(const MapCatalogue& catalogue) {
    std::vector<Told> told;
    for (const SkippedMap& skipped : catalogue.Skipped()) {
        told.push_back(
            {skipped.fileName, skipped.cause,
             skipped.cause == SkipCause::ValueDoesNotFit ? skipped.unfitKeys : skipped.missingKeys,
             skipped.systemError});
    }
    return told;
}

// "m000", "m001", ...: names that list in the order of their numbers.
inline std::string NumberedName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "m%03d", i);
    return name;
}

inline void AddMap(const TempFolder& folder, const std::string& name, int zeroX = 317) {
    folder.Write(name + ".cfg", CalibrationText(zeroX, 146, "1.7639", "1.6222"));
    folder.Write(name + ".jpg", "image");
}

}  // namespace maputil::testing
