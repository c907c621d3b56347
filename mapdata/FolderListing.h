#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace maputil {

inline constexpr std::string_view CalibrationExtension = ".cfg";
inline constexpr std::string_view ImageExtension = ".jpg";

// A name of a folder's listing.
struct ListedName {
    std::string_view name;  // followed by a NUL, as the system calls want it
    bool mayBeLink = true;  // false when the listing told it is a regular file
};

// A set of names that costs no allocation a name: a folder may hold a hundred thousand.
class NameSet {
  public:
    explicit NameSet(std::vector<std::string_view> names);
    bool Contains(std::string_view name) const;

  private:
    std::size_t SlotOf(std::string_view name) const;

    std::vector<std::string_view> names_;
    std::vector<std::uint32_t> slots_;  // an index into names_ + 1, or 0 for none
};

// A folder's calibration and image names, all in one block of text.
class FolderListing {
  public:
    // Keeps the name when it ends in ".cfg" or ".jpg".
    void Add(std::string_view name, bool mayBeLink);

    // The calibration files, in the order the system gave them.
    std::vector<ListedName> CalibrationFiles() const;

    // Every name ending in ".jpg", links and folders too, without its extension.
    NameSet ImageStems() const;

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

// The names in the order a Windows listing gives them (case-insensitively, ties broken by
// bytes), sorted only as far as they are asked for: a scan of a large folder mostly stops
// after the first few hundred, and orders little more than those.
class ListingOrder {
  public:
    // The first stretch sorted is `firstStretch` names long.
    ListingOrder(const std::vector<ListedName>& names, std::size_t firstStretch);

    // The next name, or null after the last.
    const ListedName* Next();

    std::size_t Remaining() const { return keys_.size() - next_; }

  private:
    struct Key {
        std::uint64_t prefix;
        std::uint32_t index;  // into the names
    };

    void SortFurther();

    const std::vector<ListedName>& names_;
    std::vector<Key> keys_;
    std::size_t next_ = 0;
    std::size_t sortedEnd_ = 0;
    std::size_t stretch_;
};

}  // namespace maputil
