// The catalogue scan over a folder that the bytes describe. Each record of the input is
//   <kind byte> <name length byte> <name> <content length, 2 bytes> <content>
// where kind decides between a file and a folder. The scan must finish, keep exactly the
// entries the rules keep, record each one's file as it is, and count every other ".cfg" name
// as skipped, each with the details its reason needs.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "mapdata/CalibrationFile.h"
#include "mapdata/FileIdentity.h"
#include "mapdata/MapCatalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Scratch() {
    static const fs::path folder = [] {
        fs::path path =
            fs::temp_directory_path() / ("map-utility-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Scratch(), error);
        });
        return path;
    }();
    return folder;
}

void Clear(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
}

// A name the file system takes as one entry of the folder.
std::string UsableName(std::string name) {
    for (char& c : name) {
        if (c == '/' || c == '\0') {
            c = '_';
        }
    }
    if (name.empty() || name == "." || name == "..") {
        name += "_";
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace maputil;
    const fs::path& folder = Scratch();
    Clear(folder);
    std::size_t at = 0;
    auto take = [&](std::size_t count) {
        count = std::min(count, size - at);
        std::string bytes(reinterpret_cast<const char*>(data + at), count);
        at += count;
        return bytes;
    };
    int records = 0;
    while (at + 2 <= size && records++ < 64) {
        const std::uint8_t kind = data[at++];
        const std::string name = UsableName(take(data[at++]));
        const std::string lengthBytes = take(2);
        const std::size_t length = lengthBytes.size() == 2
                                       ? static_cast<std::uint8_t>(lengthBytes[0]) |
                                             (static_cast<std::uint8_t>(lengthBytes[1]) << 8)
                                       : 0;
        const std::string content = take(length);
        std::error_code error;
        if (kind % 4 == 0) {
            fs::create_directory(folder / name, error);
        } else {
            std::ofstream(folder / name, std::ios::binary) << content;
        }
    }

    MapCatalogue catalogue;
    const auto count = catalogue.ScanMapDirectory(folder);
    if (count && *count != catalogue.Entries().size()) {
        std::abort();
    }
    if (catalogue.Entries().size() > MaxMaps) {
        std::abort();
    }
    for (const MapEntry& entry : catalogue.Entries()) {
        // Kept only with its image and a complete file holding these very values.
        if (entry.imageFileName != entry.name + ".jpg" ||
            !fs::exists(folder / entry.imageFileName)) {
            std::abort();
        }
        const auto read = ReadCalibrationFile(CalibrationFilePath(folder, entry.name));
        if (read.outcome != CalibrationReadOutcome::Complete) {
            std::abort();
        }
        const bool same =
            std::memcmp(&read.calibration, &entry.calibration, sizeof read.calibration) == 0;
        if (!same) {
            std::abort();
        }
        if (catalogue.FindMapEntry(entry.name) != &entry) {
            std::abort();  // names are unique in a folder, so the first equal one is this one
        }
        // What the scan recorded of the file is what reading it again now finds.
        if (ChangeSinceRead(CalibrationFilePath(folder, entry.name), entry.calibrationFile) !=
            FileChange{}) {
            std::abort();
        }
    }
    // Every ".cfg" name the catalogue may hold either gave a map or is told as skipped.
    std::size_t calibrationNames = 0;
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        calibrationNames += name.ends_with(".cfg");
    }
    if (count && catalogue.Entries().size() + catalogue.SkippedCount() != calibrationNames) {
        std::abort();
    }
    if (catalogue.Skipped().size() != std::min(catalogue.SkippedCount(), MaxSkippedKept)) {
        std::abort();
    }
    for (const SkippedMap& skipped : catalogue.Skipped()) {
        if ((skipped.cause == SkipCause::MissingKeys) == skipped.missingKeys.empty() ||
            (skipped.cause == SkipCause::ValueDoesNotFit) == skipped.unfitKeys.empty() ||
            (skipped.cause == SkipCause::Unreadable) == skipped.systemError.empty() ||
            (skipped.cause == SkipCause::NameTooLong) !=
                (skipped.fileName.size() > MaxListedName)) {
            std::abort();
        }
    }
    return 0;
}
