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

// Why a ".cfg" name of the last scan gave no map.
enum class SkipReason {
    NoImage,         // nothing named like its image beside it
    MissingKeys,     // read, but without all four keys (SkippedMap::missingKeys tells which)
    NotRegularFile,  // not a regular file (a folder, a FIFO, a device), or it could not be opened
    BeyondListing,   // sorted after the MaxMaps names the listing takes, so never looked at
};

struct SkippedMap {
    std::string fileName;  // the calibration file's name, ".cfg" included
    SkipReason reason = SkipReason::NoImage;
    std::vector<std::string_view> missingKeys;  // for MissingKeys, in the order of CalibrationKeys

    friend bool operator==(const SkippedMap&, const SkippedMap&) = default;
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

    // Every ".cfg" name of the last scan that gave no map, with its reason: first those the
    // listing took, in its order, then those beyond it, in no particular order.
    const std::vector<SkippedMap>& Skipped() const { return skipped_; }

    // After the map's file was written: its first entry of that name holds what a scan would
    // now read from the file (the ratios rounded as the file holds them). Nothing happens when
    // no entry has the name.
    void RecordWritten(std::string_view name, const MapCalibration& written);

  private:
    std::vector<MapEntry> entries_;
    std::vector<SkippedMap> skipped_;
};

// One reading of a folder's names.
struct FolderListing {
    // The names a Windows listing of "*.cfg" would give, in its order: names ending in ".cfg"
    // (exactly), sorted case-insensitively with ties broken by bytes, at most MaxMaps of them.
    std::vector<std::string> calibrationFiles;
    // The other names ending in ".cfg" (and not longer than MaxListedName), in no particular
    // order.
    std::vector<std::string> beyondListing;
    // Every name in the folder that ends in ".jpg", files, folders and links alike: the images
    // that exist there.
    std::unordered_set<std::string> imageFiles;
};

// nullopt when the folder cannot be listed or no name matches "*.cfg".
std::optional<FolderListing> ListMapFolder(const std::filesystem::path& directory);

std::filesystem::path CalibrationFilePath(const std::filesystem::path& directory,
                                          std::string_view mapName);

}  // namespace maputil
