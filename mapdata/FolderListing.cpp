/*
 * Keeps a folder's calibration and image names, tells which stems have an image, and hands out the
 * calibration names in sorted order a stretch at a time. CalibrationFiles and ImageStems return
 * views into the listing's text, so they are called after the last Add, and the listing has to
 * outlive what they return. ListingOrder refers to the caller's vector and moves small keys around
 * instead of the names.
 */
#include "mapdata/FolderListing.h"

#include <algorithm>
#include <functional>

namespace maputil {
namespace {

// Folds up, not down, which matters for the bytes between the two cases: '_' (95) comes after 'B'
// (66), so "ab" is listed before "a_".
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
        // The first pair that differs only in case settles the tie, and it counts only for names
        // of equal length: "Ab" against "aB" gives -1 at 'A' < 'a'.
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

}  // namespace

NameSet::NameSet(std::vector<std::string_view> names) : names_(std::move(names)) {
    std::size_t size = 16;
    // A power of two lets a mask replace the remainder, and a table at most half full leaves a
    // zero slot to end each probe: 9 names get 32 slots.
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

bool NameSet::Contains(std::string_view name) const {
    for (std::size_t slot = SlotOf(name); slots_[slot] != 0;
         slot = (slot + 1) & (slots_.size() - 1)) {
        if (names_[slots_[slot] - 1] == name) {
            return true;
        }
    }
    return false;
}

std::size_t NameSet::SlotOf(std::string_view name) const {
    return std::hash<std::string_view>{}(name) & (slots_.size() - 1);
}

void FolderListing::Add(std::string_view name, bool mayBeLink) {
    const bool calibration = name.ends_with(CalibrationExtension);
    if (calibration || name.ends_with(ImageExtension)) {
        // An offset is stored, not a view, because a later append may move the text.
        spans_.push_back({text_.size(), name.size(), mayBeLink, calibration});
        text_.append(name);
        text_.push_back('\0');
    }
}

std::vector<ListedName> FolderListing::CalibrationFiles() const {
    std::vector<ListedName> names;
    for (const Span& span : spans_) {
        if (span.calibration) {
            names.push_back({View(span), span.mayBeLink});
        }
    }
    return names;
}

NameSet FolderListing::ImageStems() const {
    std::vector<std::string_view> stems;
    for (const Span& span : spans_) {
        if (!span.calibration) {
            stems.push_back(View(span).substr(0, span.size - ImageExtension.size()));
        }
    }
    return NameSet(std::move(stems));
}

// A first stretch of 0 is raised to 1: doubling 0 stays 0, and Next would then hand out keys that
// were never sorted.
ListingOrder::ListingOrder(const std::vector<ListedName>& names, std::size_t firstStretch)
    : names_(names), stretch_(std::max<std::size_t>(1, firstStretch)) {
    keys_.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        keys_.push_back({FoldedPrefix(names[i].name), static_cast<std::uint32_t>(i)});
    }
}

const ListedName* ListingOrder::Next() {
    if (next_ == sortedEnd_) {
        if (next_ == keys_.size()) {
            return nullptr;
        }
        SortFurther();
    }
    return &names_[keys_[next_++].index];
}

void ListingOrder::SortFurther() {
    const auto before = [this](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        return ListedBefore(names_[a.index].name, names_[b.index].name);
    };
    const auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(next_);
    const std::size_t count = std::min(stretch_, keys_.size() - next_);
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    // Moves the smallest remaining keys to the front, so only they need a full sort; the last
    // stretch takes all that is left and skips this. With 1000 names and a first stretch of 255,
    // the stretches are 255, 510 and 235.
    if (end != keys_.end()) {
        std::nth_element(begin, end, keys_.end(), before);
    }
    std::sort(begin, end, before);
    sortedEnd_ = next_ + count;
    stretch_ *= 2;  // a folder of junk: each stretch sorted costs as much as all before it
}

}  // namespace maputil
