#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "mapdata/MapCalibration.h"

namespace maputil {

inline constexpr std::size_t MaxMaps = 255;
// Longest file name the catalogue takes from a listing; longer ones are skipped.
inline constexpr std::size_t MaxListedName = 254;

struct MapEntry {
    std::string name;           // the calibration file's name without ".cfg"
    std::string imageFileName;  // name + ".jpg"
    MapCalibration calibration;

    friend bool operator==(const MapEntry&, const MapEntry&) = default;
};

// The usable maps of a folder: those whose calibration file holds all four keys and whose
// image exists. The image itself is not opened here.
class MapCatalogue {
  public:
    // Rebuilds the catalogue from the folder. nullopt when no listing could be made (the folder
    // cannot be read or holds no "*.cfg" name); otherwise the number of maps kept.
    std::optional<std::size_t> ScanMapDirectory(const std::filesystem::path& directory);

    // The first entry whose name equals the given one byte for byte, or null.
    const MapEntry* FindMapEntry(std::string_view name) const;

    const std::vector<MapEntry>& Entries() const { return entries_; }

    // After a successful write: the first entry of that name holds what a re-read of the
    // written file gives.
    void RecordWritten(std::string_view name, const MapCalibration& written);

  private:
    std::vector<MapEntry> entries_;
};

// One reading of a folder's names.
struct FolderListing {
    // The names a Windows listing of "*.cfg" would give, in its order: names ending in ".cfg"
    // (exactly), sorted case-insensitively with ties broken by bytes, at most MaxMaps of them.
    std::vector<std::string> calibrationFiles;
    // Every name in the folder, files, folders and links alike: what exists there.
    std::unordered_set<std::string> allNames;
};

// nullopt when the folder cannot be listed or no name matches "*.cfg".
std::optional<FolderListing> ListMapFolder(const std::filesystem::path& directory);

std::filesystem::path CalibrationFilePath(const std::filesystem::path& directory,
                                          std::string_view mapName);

}  // namespace maputil
