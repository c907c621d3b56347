#include "mapdata/MapCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#endif

#include "mapdata/CalibrationFile.h"
#include "mapdata/FileNameText.h"
#include "mapdata/RegularFile.h"

namespace maputil {
namespace {

constexpr std::string_view kCalibrationExtension = ".cfg";
constexpr std::string_view kImageExtension = ".jpg";

unsigned char FoldCase(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Case-insensitive, ties broken by bytes. Names of one folder mostly share a long prefix, so
// equal bytes are passed over before any folding.
bool ListedBefore(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    int byBytes = 0;
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) {
            continue;
        }
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (FoldCase(x) != FoldCase(y)) {
            return FoldCase(x) < FoldCase(y);
        }
        if (byBytes == 0) {
            byBytes = x < y ? -1 : 1;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return byBytes < 0;
}

// The first bytes of a name, folded, as one number that orders as ListedBefore orders them
// (a shorter name is padded with zeros, below any byte a name holds): most names of a folder
// are told apart by it alone.
std::uint64_t FoldedPrefix(std::string_view name) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < sizeof prefix; ++i) {
        prefix =
            prefix << 8 | (i < name.size() ? FoldCase(static_cast<unsigned char>(name[i])) : 0);
    }
    return prefix;
}

struct SortKey {
    std::uint64_t prefix;
    std::uint32_t index;  // into the names
};

struct ListedName {
    std::string name;
    bool listedAsRegular = false;
};

// What FolderListing holds, with what the listing told of each calibration file's type.
struct Listing {
    std::vector<ListedName> calibrationFiles;
    std::vector<std::string> beyondListing;
    // Every ".jpg" name, as the name of the calibration file beside it would be ("World.jpg" as
    // "World.cfg"), in the order of the calibration files: walked beside them, each file's
    // image is found without hashing a name.
    std::vector<std::string> imagesAsCalibrationFiles;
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
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    explicit operator bool() const { return dir_ != nullptr; }
    DIR* Get() const { return dir_; }

  private:
    DIR* dir_;
};

// The raw names, as the system gives them: no path is built or parsed for an entry. Each
// comes with whether the listing already tells that it is a regular file.
// A listing cut short by an error keeps what it read, as a Windows listing would.
template <typename Visit>
void ForEachName(DIR* dir, Visit visit) {
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            visit(name, entry->d_type == DT_REG);
        }
    }
}

CalibrationReadResult ReadListedFile(const OpenFolder& folder, const std::filesystem::path&,
                                     const ListedName& listed) {
    auto file =
        RegularFile::OpenAt(::dirfd(folder.Get()), listed.name.c_str(), listed.listedAsRegular);
    if (!file) {
        return {};
    }
    return ReadCalibrationFile(*file);
}

#else

// Elsewhere the standard library lists the folder.
class OpenFolder {
  public:
    explicit OpenFolder(const std::filesystem::path& directory) : it_(directory, error_) {}
    explicit operator bool() const { return !error_; }
    const OpenFolder* Get() const { return this; }
    std::filesystem::directory_iterator& Iterator() const { return it_; }

  private:
    mutable std::error_code error_;
    mutable std::filesystem::directory_iterator it_;
};

template <typename Visit>
void ForEachName(const OpenFolder* folder, Visit visit) {
    std::error_code error;
    auto& it = folder->Iterator();
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            break;
        }
        const auto name = NameFromPath(it->path().filename());
        if (name) {  // else a Windows name that no UTF-8 text can hold, so no map can have it
            visit(*name, false);
        }
    }
}

CalibrationReadResult ReadListedFile(const OpenFolder&, const std::filesystem::path& directory,
                                     const ListedName& listed) {
    return ReadCalibrationFile(directory / PathFromName(listed.name));
}

#endif

// Reading the files is almost all of a scan, and almost all of that is the file system's,
// which serves several readers at once: the files of a large folder are read by a few threads,
// each a stretch of them. A thread takes about as long to start as a few files take to read,
// so only a stretch of many files is given one.
constexpr std::size_t kFilesPerReader = 32;
constexpr std::size_t kMostReaders = 4;

std::vector<CalibrationReadResult> ReadListedFiles(const OpenFolder& folder,
                                                   const std::filesystem::path& directory,
                                                   const std::vector<const ListedName*>& names) {
    std::vector<CalibrationReadResult> results(names.size());
    const auto readStretch = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            results[i] = ReadListedFile(folder, directory, *names[i]);
        }
    };
    std::size_t readers =
        std::min(kMostReaders, std::max<std::size_t>(1, names.size() / kFilesPerReader));
    if (readers > 1) {  // asking costs a file read of its own
        readers = std::min<std::size_t>(readers, std::max(1U, std::thread::hardware_concurrency()));
    }
    const std::size_t stretch = (names.size() + readers - 1) / readers;
    std::vector<std::exception_ptr> failures(readers);
    {
        std::vector<std::jthread> others;
        others.reserve(readers - 1);
        for (std::size_t reader = 1; reader < readers; ++reader) {
            const std::size_t begin = std::min(reader * stretch, names.size());
            const std::size_t end = std::min(begin + stretch, names.size());
            try {
                others.emplace_back([&readStretch, &failures, reader, begin, end] {
                    try {
                        readStretch(begin, end);
                    } catch (...) {
                        failures[reader] = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                readStretch(begin, end);  // no thread to be had: this one reads the stretch
            }
        }
        readStretch(0, std::min(stretch, names.size()));
    }  // every other reader has finished here
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    // Several readers hold several files open at once: a file one of them could not open may
    // have met the process's limit of open files, where a lone reader would not have. Each
    // such file is tried once more, alone.
    if (readers > 1) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (results[i].outcome == CalibrationReadOutcome::NotOpened) {
                readStretch(i, i + 1);
            }
        }
    }
    return results;
}

// Whether a comes before b in the listing, told from the keys when they differ.
bool KeyBefore(const SortKey& a, std::string_view aName, const SortKey& b, std::string_view bName) {
    if (a.prefix != b.prefix) {
        return a.prefix < b.prefix;
    }
    return ListedBefore(aName, bName);
}

// The names in the listing's order, through small keys moved about in place of the names
// themselves; at most `limit` of them, the first in that order. The others are moved to
// `rest`, in no particular order.
template <typename Name, typename NameOf>
std::vector<Name> InListingOrder(std::vector<Name> names, NameOf nameOf, std::size_t limit,
                                 std::vector<Name>& rest) {
    std::vector<SortKey> keys(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        keys[i] = {FoldedPrefix(nameOf(names[i])), static_cast<std::uint32_t>(i)};
    }
    const auto before = [&](const SortKey& a, const SortKey& b) {
        return KeyBefore(a, nameOf(names[a.index]), b, nameOf(names[b.index]));
    };
    if (names.size() > limit) {
        // Only the kept names need their order.
        const auto cut = keys.begin() + static_cast<std::ptrdiff_t>(limit);
        std::nth_element(keys.begin(), cut, keys.end(), before);
        for (auto it = cut; it != keys.end(); ++it) {
            rest.push_back(std::move(names[it->index]));
        }
        keys.erase(cut, keys.end());
    }
    std::sort(keys.begin(), keys.end(), before);
    std::vector<Name> sorted;
    sorted.reserve(keys.size());
    for (const SortKey& key : keys) {
        sorted.push_back(std::move(names[key.index]));
    }
    return sorted;
}

template <typename Folder>
std::optional<Listing> ListOpenFolder(Folder folder) {
    // Room for a folder of as many maps as the listing takes, so that one is not copied about
    // while it is listed.
    std::vector<ListedName> names;
    std::vector<std::string> images;
    names.reserve(MaxMaps);
    images.reserve(MaxMaps);
    ForEachName(folder, [&](std::string_view name, bool regular) {
        if (name.ends_with(kCalibrationExtension)) {
            if (name.size() <= MaxListedName) {
                names.push_back({std::string(name), regular});
            }
        } else if (name.ends_with(kImageExtension)) {
            std::string& image = images.emplace_back(name);
            image.replace(image.size() - kImageExtension.size(), kImageExtension.size(),
                          kCalibrationExtension);
        }
    });
    if (names.empty()) {
        return std::nullopt;
    }
    Listing listing;
    std::vector<ListedName> beyond;
    listing.calibrationFiles = InListingOrder(
        std::move(names),
        [](const ListedName& listed) -> const std::string& { return listed.name; }, MaxMaps,
        beyond);
    for (ListedName& listed : beyond) {
        listing.beyondListing.push_back(std::move(listed.name));
    }
    const std::size_t allImages = images.size();
    std::vector<std::string> none;
    listing.imagesAsCalibrationFiles = InListingOrder(
        std::move(images), [](const std::string& name) -> const std::string& { return name; },
        allImages, none);
    return listing;
}

}  // namespace

std::filesystem::path CalibrationFilePath(const std::filesystem::path& directory,
                                          std::string_view mapName) {
    return directory / PathFromName(std::string(mapName) + std::string(kCalibrationExtension));
}

std::optional<FolderListing> ListMapFolder(const std::filesystem::path& directory) {
    const OpenFolder folder(directory);
    auto listing = folder ? ListOpenFolder(folder.Get()) : std::nullopt;
    if (!listing) {
        return std::nullopt;
    }
    FolderListing names;
    for (auto& listed : listing->calibrationFiles) {
        names.calibrationFiles.push_back(std::move(listed.name));
    }
    names.beyondListing = std::move(listing->beyondListing);
    for (std::string& image : listing->imagesAsCalibrationFiles) {
        image.replace(image.size() - kCalibrationExtension.size(), kCalibrationExtension.size(),
                      kImageExtension);
        names.imageFiles.insert(std::move(image));
    }
    return names;
}

std::optional<std::size_t> MapCatalogue::ScanMapDirectory(const std::filesystem::path& directory) {
    entries_.clear();
    skipped_.clear();
    const OpenFolder folder(directory);
    if (!folder) {
        return std::nullopt;
    }
    const auto listing = ListOpenFolder(folder.Get());
    if (!listing) {
        return std::nullopt;
    }
    // Both are in the listing's order, so an image is at or after the one found before. The
    // listing just read tells what exists, without asking the file system again.
    const auto& images = listing->imagesAsCalibrationFiles;
    auto image = images.begin();
    std::vector<bool> withImage;
    std::vector<const ListedName*> toRead;
    for (const ListedName& listedName : listing->calibrationFiles) {
        while (image != images.end() && ListedBefore(*image, listedName.name)) {
            ++image;
        }
        withImage.push_back(image != images.end() && *image == listedName.name);
        if (withImage.back()) {
            toRead.push_back(&listedName);
        }
    }
    std::vector<CalibrationReadResult> reads = ReadListedFiles(folder, directory, toRead);
    auto read = reads.begin();
    for (std::size_t i = 0; i < listing->calibrationFiles.size(); ++i) {
        const std::string& listed = listing->calibrationFiles[i].name;
        if (!withImage[i]) {
            skipped_.push_back({listed, SkipReason::NoImage, {}});
            continue;
        }
        CalibrationReadResult& result = *read++;
        if (result.outcome == CalibrationReadOutcome::NotOpened) {
            skipped_.push_back({listed, SkipReason::NotRegularFile, {}});
            continue;
        }
        if (result.outcome != CalibrationReadOutcome::Complete) {
            skipped_.push_back({listed, SkipReason::MissingKeys, std::move(result.missingKeys)});
            continue;
        }
        MapEntry& entry = entries_.emplace_back();
        entry.name.assign(listed, 0, listed.size() - kCalibrationExtension.size());
        entry.imageFileName.reserve(entry.name.size() + kImageExtension.size());
        entry.imageFileName.append(entry.name).append(kImageExtension);
        entry.calibration = result.calibration;
    }
    for (const std::string& beyond : listing->beyondListing) {
        skipped_.push_back({beyond, SkipReason::BeyondListing, {}});
    }
    return entries_.size();
}

void MapCatalogue::RecordWritten(std::string_view name, const MapCalibration& written) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const MapEntry& entry) { return entry.name == name; });
    if (it != entries_.end()) {
        it->calibration = ReadCalibrationBytes(FormatCalibration(written)).calibration;
    }
}

const MapEntry* MapCatalogue::FindMapEntry(std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const MapEntry& entry) { return entry.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

}  // namespace maputil
