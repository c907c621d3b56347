/*
 * Turns a folder into a list of usable maps and a record of the names that gave none.
 * ScanMapDirectory lists the folder once, then takes the calibration names in sorted order and
 * tests length, image and content in turn, so a file is opened only when its name has passed the
 * cheaper tests. OpenFolder exists in two forms, one on POSIX calls and one on std::filesystem,
 * with the same ForEachName and Read, so the scan is written once. RecordWritten later refreshes a
 * single entry, using the folder remembered from the last scan.
 */
#include "mapdata/MapCatalogue.h"

#include <algorithm>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <unistd.h>

#include <climits>
#endif

#include "mapdata/CalibrationFile.h"
#include "mapdata/FileNameText.h"
#include "mapdata/FolderListing.h"
#include "mapdata/RegularFile.h"

namespace maputil {
namespace {

// The scan tells three cases apart: read is set; read is empty and refused is set (Unreadable);
// both are empty (NotRegularFile).
struct ListedRead {
    std::optional<CalibrationReadResult> read;  // nullopt when not opened, or not read
    std::error_code refused;                    // why, where the system said
    FileIdentity identity;
};

#if defined(__unix__) || defined(__APPLE__)

// The folder, open for listing and for opening its files by name.
class OpenFolder {
  public:
    explicit OpenFolder(const std::filesystem::path& directory)
        : dir_(::opendir(directory.c_str())) {}
    ~OpenFolder() {
        if (dir_ != nullptr) {
            ::closedir(dir_);
        }
    }
    // A copy would close the same DIR a second time.
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    explicit operator bool() const { return dir_ != nullptr; }

    // The raw names, as the system gives them: no path is built or parsed for an entry. A
    // listing cut short by an error keeps what it read, as a Windows listing would.
    template <typename Visit>
    void ForEachName(Visit visit) const {
        while (const dirent* entry = ::readdir(dir_)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                // A file system may report DT_UNKNOWN instead of a type. That counts as a possible
                // link too, at the cost of one extra readlinkat in Read. The name itself lives
                // only until the next readdir, so visit has to copy what it keeps.
                visit(name, entry->d_type != DT_REG);
            }
        }
    }

    ListedRead Read(const ListedName& listed, std::string& bytes) const {
        // The descriptor belongs to dir_ and is not closed here. Opening relative to it finds the
        // file in the folder that was listed, even if the path has since been renamed.
        const int folderFd = ::dirfd(dir_);
        ListedRead result;
        auto file = RegularFile::OpenAt(folderFd, listed.name.data(), result.refused);
        if (!file) {
            return result;
        }
        if (!ReadCalibrationFileBytes(*file, bytes)) {
            result.refused = file->ReadError();
            return result;
        }
        std::optional<std::string> target;
        // For a file that is no link readlinkat fails and target stays empty. It writes no
        // terminating NUL, so the length it returns marks the end of the text.
        if (listed.mayBeLink) {
            char text[PATH_MAX];
            const ssize_t length = ::readlinkat(folderFd, listed.name.data(), text, sizeof text);
            if (length >= 0) {
                target.emplace(text, static_cast<std::size_t>(length));
            }
        }
        result.identity = IdentityOf(*file, bytes, std::move(target));
        result.read = ReadCalibrationBytes(bytes);
        return result;
    }

  private:
    DIR* dir_;
};

#else

// Elsewhere the standard library lists the folder.
class OpenFolder {
  public:
    explicit OpenFolder(const std::filesystem::path& directory)
        : directory_(directory), it_(directory, error_) {}
    explicit operator bool() const { return !error_; }

    template <typename Visit>
    void ForEachName(Visit visit) const {
        std::error_code error;
        for (const std::filesystem::directory_iterator end; it_ != end; it_.increment(error)) {
            if (error) {
                break;
            }
            const auto name = NameFromPath(it_->path().filename());
            if (name) {  // else a Windows name that no UTF-8 text can hold, so no map can have it
                // No file type is asked for, so each name counts as a possible link; Read below
                // calls LinkTargetOf without looking at the flag.
                visit(*name, true);
            }
        }
    }

    ListedRead Read(const ListedName& listed, std::string& bytes) const {
        const std::filesystem::path path = directory_ / PathFromName(listed.name);
        ListedRead result;
        auto file = RegularFile::Open(path, result.refused);
        if (!file) {
            return result;
        }
        if (!ReadCalibrationFileBytes(*file, bytes)) {
            result.refused = file->ReadError();
            return result;
        }
        result.identity = IdentityOf(*file, bytes, LinkTargetOf(path));
        result.read = ReadCalibrationBytes(bytes);
        return result;
    }

  private:
    std::filesystem::path directory_;
    // Has to stay declared before it_: members are initialised in this order, and the iterator's
    // constructor writes its error here.
    mutable std::error_code error_;
    // Mutable because the const ForEachName advances it; one object can therefore list its folder
    // only once.
    mutable std::filesystem::directory_iterator it_;
};

#endif

FolderListing ListFolder(const OpenFolder& folder) {
    FolderListing listing;
    folder.ForEachName(
        [&](std::string_view name, bool mayBeLink) { listing.Add(name, mayBeLink); });
    return listing;
}

SkipReason CoarseReason(SkipCause cause) {
    switch (cause) {
        case SkipCause::NoImage:
            return SkipReason::NoImage;
        case SkipCause::MissingKeys:
        case SkipCause::ValueDoesNotFit:
            return SkipReason::MissingKeys;
        case SkipCause::NotRegularFile:
        case SkipCause::Unreadable:
        case SkipCause::NameTooLong:
            return SkipReason::NotRegularFile;
        // Leaves the switch for the return below it. Without a default label, a compiler can warn
        // when a new cause is not handled.
        case SkipCause::BeyondLimit:
            break;
    }
    return SkipReason::BeyondListing;
}

// The name must end in the extension: "lake.cfg" gives 8 - 4 = 4 bytes, "lake".
std::string_view Stem(std::string_view name, std::string_view extension) {
    return name.substr(0, name.size() - extension.size());
}

}  // namespace

std::filesystem::path CalibrationFilePath(const std::filesystem::path& directory,
                                          std::string_view mapName) {
    // The extension is appended as text, so a map named "a.b" gives "a.b.cfg"; replacing the
    // path's extension would lose the ".b".
    return directory / PathFromName(std::string(mapName) + std::string(CalibrationExtension));
}

SkippedMap* MapCatalogue::Skip(std::string_view fileName, SkipCause cause) {
    // Counted before the limit is tested, so the total goes on growing once the kept records are
    // full.
    ++skippedCount_;
    if (skipped_.size() == MaxSkippedKept) {
        return nullptr;
    }
    SkippedMap& skipped = skipped_.emplace_back();
    skipped.fileName = fileName;
    skipped.cause = cause;
    skipped.reason = CoarseReason(cause);
    // Points into skipped_, so it is to be filled in before the next Skip, which may move the
    // records.
    return &skipped;
}

std::optional<std::size_t> MapCatalogue::ScanMapDirectory(const std::filesystem::path& directory) {
    // Cleared before the folder is opened, so a scan that fails leaves an empty catalogue and not
    // the maps of the previous folder.
    entries_.clear();
    skipped_.clear();
    skippedCount_ = 0;
    directory_ = directory;
    const OpenFolder folder(directory);
    if (!folder) {
        return std::nullopt;
    }
    const FolderListing listing = ListFolder(folder);
    const std::vector<ListedName> calibrationFiles = listing.CalibrationFiles();
    if (calibrationFiles.empty()) {
        return std::nullopt;
    }
    // What exists is what the listing just read: the file system is not asked again.
    const NameSet images = listing.ImageStems();

    // With MaxMaps as the first stretch, a folder whose first 255 names all give maps needs one
    // sort for them. Order refers to calibrationFiles, whose names point into listing, so both
    // must outlive it.
    ListingOrder order(calibrationFiles, MaxMaps);
    std::string bytes;
    while (entries_.size() < MaxMaps) {
        const ListedName* listed = order.Next();
        if (listed == nullptr) {
            break;
        }
        const std::string_view name = listed->name;
        const std::string_view stem = Stem(name, CalibrationExtension);
        // The limit includes the extension, so a stem has at most 250 bytes.
        if (name.size() > MaxListedName) {
            Skip(name, SkipCause::NameTooLong);
            continue;
        }
        // Compared byte for byte: "Lake.cfg" finds no image in "lake.jpg".
        if (!images.Contains(stem)) {
            Skip(name, SkipCause::NoImage);
            continue;
        }
        ListedRead read = folder.Read(*listed, bytes);
        if (!read.read) {
            SkippedMap* skipped =
                Skip(name, read.refused ? SkipCause::Unreadable : SkipCause::NotRegularFile);
            if (skipped != nullptr && read.refused) {
                skipped->systemError = read.refused.message();
            }
            continue;
        }
        // Each continue goes on to the next name; the break for Complete leaves only the switch
        // and reaches the code that adds the entry.
        switch (read.read->outcome) {
            case CalibrationReadOutcome::NotOpened:
            case CalibrationReadOutcome::Incomplete:
                if (SkippedMap* skipped = Skip(name, SkipCause::MissingKeys)) {
                    skipped->missingKeys = std::move(read.read->missingKeys);
                }
                continue;
            case CalibrationReadOutcome::ValueDoesNotFit:
                if (SkippedMap* skipped = Skip(name, SkipCause::ValueDoesNotFit)) {
                    skipped->unfitKeys = std::move(read.read->unfitKeys);
                }
                continue;
            case CalibrationReadOutcome::Complete:
                break;
        }
        MapEntry& entry = entries_.emplace_back();
        // Copied, since stem points into the listing, which ends with this call.
        entry.name = stem;
        entry.imageFileName.reserve(entry.name.size() + ImageExtension.size());
        entry.imageFileName.append(entry.name).append(ImageExtension);
        entry.calibration = read.read->calibration;
        entry.calibrationFile = std::move(read.identity);
    }
    // Those kept are the first in the listing's order; the others are only counted.
    while (skipped_.size() < MaxSkippedKept) {
        const ListedName* listed = order.Next();
        if (listed == nullptr) {
            break;
        }
        Skip(listed->name, SkipCause::BeyondLimit);
    }
    // With 400 names whose first 255 all give maps, 50 of the rest are recorded above and the
    // remaining 95 are added here unsorted, for a count of 145.
    skippedCount_ += order.Remaining();
    // May be 0, when there were calibration names but none gave a map; that is distinct from
    // nullopt.
    return entries_.size();
}

void MapCatalogue::RecordWritten(std::string_view name, const MapCalibration& written) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const MapEntry& entry) { return entry.name == name; });
    if (it != entries_.end()) {
        // Formatting and reading back puts the values through the same rounding as the file, so
        // the entry equals what a new scan would hold.
        it->calibration = ReadCalibrationBytes(FormatCalibration(written)).calibration;
        it->calibrationFile =
            IdentifyFile(CalibrationFilePath(directory_, name)).value_or(FileIdentity{});
    }
}

const MapEntry* MapCatalogue::FindMapEntry(std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const MapEntry& entry) { return entry.name == name; });
    // The pointer is good until the next scan, which clears and refills entries_.
    return it == entries_.end() ? nullptr : &*it;
}

}  // namespace maputil
