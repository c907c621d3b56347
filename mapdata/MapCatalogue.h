#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/FileIdentity.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

// Most maps a scan lists.
inline constexpr std::size_t MaxMaps = 255;
// Longest calibration file name a map can have.
inline constexpr std::size_t MaxListedName = 254;
// How many of the names that gave no map a scan keeps with their reasons; the others are
// counted only, so that a folder of junk costs no memory for it.
inline constexpr std::size_t MaxSkippedKept = 50;

struct MapEntry {
    std::string name;           // the calibration file's name without ".cfg"
    std::string imageFileName;  // name + ".jpg"
    MapCalibration calibration;
    FileIdentity calibrationFile;  // the calibration file as it was read

    friend bool operator==(const MapEntry&, const MapEntry&) = default;
};

// Why a ".cfg" name of the last scan gave no map.
enum class SkipCause {
    NoImage,          // nothing named like its image beside it
    MissingKeys,      // read, but without all four keys (SkippedMap::missingKeys tells which)
    ValueDoesNotFit,  // a value beyond its type (SkippedMap::unfitKeys tells which)
    NotRegularFile,   // a folder, a FIFO, a device
    Unreadable,       // the system would not open or read it (SkippedMap::systemError says why)
    NameTooLong,      // longer than MaxListedName
    BeyondLimit,      // after MaxMaps maps were listed, so never looked at
};

// The four causes told before the finer ones, for readers of `reason`: Unreadable and
// NameTooLong are told as NotRegularFile, ValueDoesNotFit as MissingKeys, BeyondLimit as
// BeyondListing.
enum class SkipReason { NoImage, MissingKeys, NotRegularFile, BeyondListing };

struct SkippedMap {
    std::string fileName;  // the calibration file's name, ".cfg" included
    SkipReason reason = SkipReason::NoImage;
    std::vector<std::string_view> missingKeys;  // for MissingKeys, in the order of CalibrationKeys
    SkipCause cause = SkipCause::NoImage;
    std::vector<std::string_view> unfitKeys;  // for ValueDoesNotFit, in the same order
    std::string systemError;                  // for Unreadable: the system's reason, as it words it

    friend bool operator==(const SkippedMap&, const SkippedMap&) = default;
};

// The usable maps of a folder: those whose calibration file holds all four keys and whose
// image exists. The image itself is not opened here.
class MapCatalogue {
  public:
    // Rebuilds the catalogue from the folder. The names ending in ".cfg" are taken in the
    // order a Windows listing gives them (case-insensitively, ties broken by bytes) until
    // MaxMaps maps are listed; the names after that are not looked at. nullopt when no listing
    // could be made (the folder cannot be read or holds no "*.cfg" name); otherwise the number
    // of maps kept.
    std::optional<std::size_t> ScanMapDirectory(const std::filesystem::path& directory);

    // The first entry whose name equals the given one byte for byte, or null.
    const MapEntry* FindMapEntry(std::string_view name) const;

    const std::vector<MapEntry>& Entries() const { return entries_; }

    // The first MaxSkippedKept ".cfg" names of the last scan that gave no map, with their
    // reasons, in the listing's order.
    const std::vector<SkippedMap>& Skipped() const { return skipped_; }
    // All of them, those kept in Skipped() and the others.
    std::size_t SkippedCount() const { return skippedCount_; }

    // After the map's file was written: its first entry of that name holds what a scan would
    // now read from the file (the ratios rounded as the file holds them, the file as it now
    // is). Nothing happens when no entry has the name.
    void RecordWritten(std::string_view name, const MapCalibration& written);

  private:
    // Counts the name; the record to fill in when it is among those kept, else null.
    SkippedMap* Skip(std::string_view fileName, SkipCause cause);

    std::filesystem::path directory_;
    std::vector<MapEntry> entries_;
    std::vector<SkippedMap> skipped_;
    std::size_t skippedCount_ = 0;
};

std::filesystem::path CalibrationFilePath(const std::filesystem::path& directory,
                                          std::string_view mapName);

}  // namespace maputil
