#include "mapdata/MapCatalogue.h"

#include <algorithm>
#include <compare>
#include <sstream>
#include <system_error>

#include "mapdata/CalibrationFile.h"
#include "mapdata/FileNameText.h"

namespace maputil {
namespace {

constexpr std::string_view kCalibrationExtension = ".cfg";
constexpr std::string_view kImageExtension = ".jpg";

unsigned char FoldCase(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool ListedBefore(const std::string& a, const std::string& b) {
    const auto folded = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return FoldCase(static_cast<unsigned char>(x)) <=>
                   FoldCase(static_cast<unsigned char>(y));
        });
    return folded != 0 ? folded < 0 : a < b;
}

}  // namespace

std::filesystem::path CalibrationFilePath(const std::filesystem::path& directory,
                                          std::string_view mapName) {
    return directory / PathFromName(std::string(mapName) + std::string(kCalibrationExtension));
}

std::optional<FolderListing> ListMapFolder(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error) {
        return std::nullopt;
    }
    FolderListing listing;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            break;
        }
        auto text = NameFromPath(it->path().filename());
        if (!text) {
            continue;  // a Windows name that no UTF-8 text can hold, so no map can have it
        }
        std::string name = std::move(*text);
        if (name.size() <= MaxListedName && name.ends_with(kCalibrationExtension)) {
            listing.calibrationFiles.push_back(name);
        }
        listing.allNames.insert(std::move(name));
    }
    auto& names = listing.calibrationFiles;
    if (names.empty()) {
        return std::nullopt;
    }
    const auto kept = std::min(names.size(), MaxMaps);
    std::partial_sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(kept), names.end(),
                      ListedBefore);
    names.resize(kept);
    return listing;
}

std::optional<std::size_t> MapCatalogue::ScanMapDirectory(const std::filesystem::path& directory) {
    entries_.clear();
    const auto listing = ListMapFolder(directory);
    if (!listing) {
        return std::nullopt;
    }
    for (const std::string& listed : listing->calibrationFiles) {
        MapEntry entry;
        entry.name = listed.substr(0, listed.size() - kCalibrationExtension.size());
        entry.imageFileName = entry.name + std::string(kImageExtension);
        // The listing just read tells what exists, without asking the file system again.
        if (!listing->allNames.contains(entry.imageFileName)) {
            continue;
        }
        const auto read = ReadCalibrationFile(directory / PathFromName(listed));
        if (read.outcome != CalibrationReadOutcome::Complete) {
            continue;
        }
        entry.calibration = read.calibration;
        entries_.push_back(std::move(entry));
    }
    return entries_.size();
}

const MapEntry* MapCatalogue::FindMapEntry(std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const MapEntry& entry) { return entry.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

void MapCatalogue::RecordWritten(std::string_view name, const MapCalibration& written) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const MapEntry& entry) { return entry.name == name; });
    if (it == entries_.end()) {
        return;
    }
    std::istringstream text(FormatCalibration(written));
    it->calibration = ReadCalibration(text).calibration;
}

}  // namespace maputil
