#include "mapdata/MapCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <unistd.h>

#include <climits>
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

struct ListedName {
    std::string_view name;  // followed by a NUL, as the system calls want it
    bool mayBeLink = true;  // false when the listing told it is a regular file
};

// A set of names that costs no allocation a name: a folder may hold a hundred thousand.
class NameSet {
  public:
    explicit NameSet(std::vector<std::string_view> names) : names_(std::move(names)) {
        std::size_t size = 16;
        while (size < 2 * names_.size()) {
            size *= 2;
        }
        slots_.assign(size, 0);
        for (std::uint32_t i = 0; i < names_.size(); ++i) {
            std::size_t slot = SlotOf(names_[i]);
            while (slots_[slot] != 0) {
                slot = (slot + 1) & (slots_.size() - 1);
            }
            slots_[slot] = i + 1;
        }
    }

    bool Contains(std::string_view name) const {
        for (std::size_t slot = SlotOf(name); slots_[slot] != 0;
             slot = (slot + 1) & (slots_.size() - 1)) {
            if (names_[slots_[slot] - 1] == name) {
                return true;
            }
        }
        return false;
    }

  private:
    std::size_t SlotOf(std::string_view name) const {
        return std::hash<std::string_view>{}(name) & (slots_.size() - 1);
    }

    std::vector<std::string_view> names_;
    std::vector<std::uint32_t> slots_;  // an index into names_ + 1, or 0 for none
};

// A folder's names, all in one block of text.
class Listing {
  public:
    void Add(std::string_view name, bool mayBeLink) {
        const bool calibration = name.ends_with(kCalibrationExtension);
        if (calibration || name.ends_with(kImageExtension)) {
            spans_.push_back({text_.size(), name.size(), mayBeLink, calibration});
            text_.append(name);
            text_.push_back('\0');
        }
    }

    // The calibration files, in the order the system gave them.
    std::vector<ListedName> CalibrationFiles() const {
        std::vector<ListedName> names;
        for (const Span& span : spans_) {
            if (span.calibration) {
                names.push_back({View(span), span.mayBeLink});
            }
        }
        return names;
    }

    // Every name ending in ".jpg", links and folders too, without its extension.
    NameSet ImageStems() const {
        std::vector<std::string_view> stems;
        for (const Span& span : spans_) {
            if (!span.calibration) {
                stems.push_back(View(span).substr(0, span.size - kImageExtension.size()));
            }
        }
        return NameSet(std::move(stems));
    }

  private:
    struct Span {
        std::size_t at;
        std::size_t size;
        bool mayBeLink;
        bool calibration;
    };
    std::string_view View(const Span& span) const { return {text_.data() + span.at, span.size}; }

    std::string text_;
    std::vector<Span> spans_;
};

// The names in the listing's order, sorted only as far as they are asked for: a scan of a
// large folder mostly stops after the first MaxMaps, and orders little more than those.
class ListingOrder {
  public:
    explicit ListingOrder(const std::vector<ListedName>& names) : names_(names) {
        keys_.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            keys_.push_back({FoldedPrefix(names[i].name), static_cast<std::uint32_t>(i)});
        }
    }

    // The next name, or null after the last.
    const ListedName* Next() {
        if (next_ == sortedEnd_) {
            if (next_ == keys_.size()) {
                return nullptr;
            }
            SortFurther();
        }
        return &names_[keys_[next_++].index];
    }

    std::size_t Remaining() const { return keys_.size() - next_; }

  private:
    struct Key {
        std::uint64_t prefix;
        std::uint32_t index;  // into the names
    };

    void SortFurther() {
        const auto before = [this](const Key& a, const Key& b) {
            if (a.prefix != b.prefix) {
                return a.prefix < b.prefix;
            }
            return ListedBefore(names_[a.index].name, names_[b.index].name);
        };
        const auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(next_);
        const std::size_t count = std::min(stretch_, keys_.size() - next_);
        const auto end = begin + static_cast<std::ptrdiff_t>(count);
        if (end != keys_.end()) {
            std::nth_element(begin, end, keys_.end(), before);
        }
        std::sort(begin, end, before);
        sortedEnd_ = next_ + count;
        stretch_ *= 2;  // a folder of junk: each stretch sorted costs as much as all before it
    }

    const std::vector<ListedName>& names_;
    std::vector<Key> keys_;
    std::size_t next_ = 0;
    std::size_t sortedEnd_ = 0;
    std::size_t stretch_ = MaxMaps;
};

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
                visit(name, entry->d_type != DT_REG);
            }
        }
    }

    ListedRead Read(const ListedName& listed, std::string& bytes) const {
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
    mutable std::error_code error_;
    mutable std::filesystem::directory_iterator it_;
};

#endif

Listing ListFolder(const OpenFolder& folder) {
    Listing listing;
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
        case SkipCause::BeyondLimit:
            break;
    }
    return SkipReason::BeyondListing;
}

std::string_view Stem(std::string_view name, std::string_view extension) {
    return name.substr(0, name.size() - extension.size());
}

}  // namespace

std::filesystem::path CalibrationFilePath(const std::filesystem::path& directory,
                                          std::string_view mapName) {
    return directory / PathFromName(std::string(mapName) + std::string(kCalibrationExtension));
}

SkippedMap* MapCatalogue::Skip(std::string_view fileName, SkipCause cause) {
    ++skippedCount_;
    if (skipped_.size() == MaxSkippedKept) {
        return nullptr;
    }
    SkippedMap& skipped = skipped_.emplace_back();
    skipped.fileName = fileName;
    skipped.cause = cause;
    skipped.reason = CoarseReason(cause);
    return &skipped;
}

std::optional<std::size_t> MapCatalogue::ScanMapDirectory(const std::filesystem::path& directory) {
    entries_.clear();
    skipped_.clear();
    skippedCount_ = 0;
    directory_ = directory;
    const OpenFolder folder(directory);
    if (!folder) {
        return std::nullopt;
    }
    const Listing listing = ListFolder(folder);
    const std::vector<ListedName> calibrationFiles = listing.CalibrationFiles();
    if (calibrationFiles.empty()) {
        return std::nullopt;
    }
    // What exists is what the listing just read: the file system is not asked again.
    const NameSet images = listing.ImageStems();

    ListingOrder order(calibrationFiles);
    std::string bytes;
    while (entries_.size() < MaxMaps) {
        const ListedName* listed = order.Next();
        if (listed == nullptr) {
            break;
        }
        const std::string_view name = listed->name;
        const std::string_view stem = Stem(name, kCalibrationExtension);
        if (name.size() > MaxListedName) {
            Skip(name, SkipCause::NameTooLong);
            continue;
        }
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
        entry.name = stem;
        entry.imageFileName.reserve(entry.name.size() + kImageExtension.size());
        entry.imageFileName.append(entry.name).append(kImageExtension);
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
    skippedCount_ += order.Remaining();
    return entries_.size();
}

void MapCatalogue::RecordWritten(std::string_view name, const MapCalibration& written) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const MapEntry& entry) { return entry.name == name; });
    if (it != entries_.end()) {
        it->calibration = ReadCalibrationBytes(FormatCalibration(written)).calibration;
        it->calibrationFile =
            IdentifyFile(CalibrationFilePath(directory_, name)).value_or(FileIdentity{});
    }
}

const MapEntry* MapCatalogue::FindMapEntry(std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const MapEntry& entry) { return entry.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

}  // namespace maputil
