/*
 * Keeps the window's fields, lists and warnings in memory, so controller tests can set what the
 * user entered and check what was shown. List entries stay sorted as they are added, and the
 * selection is an index into them, so entries are to be added before one is selected. The image
 * loader reads a size from a text file in place of decoding a picture.
 */
#include "support/FakeToolView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "support/TempFolder.h"

namespace maputil::testing {
namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts matter: tolower is undefined for a negative char, which a non-ASCII byte can
        // be.
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

class FakeBitmap : public MapBitmap {
  public:
    explicit FakeBitmap(ImageSize size) : size_(size) {}
    ImageSize Size() const override { return size_; }

  private:
    ImageSize size_;
};

}  // namespace

std::string FakeToolView::ReadText(ToolField field, std::size_t limit) {
    // A field never set reads as empty, since the map creates it on first use.
    return texts[field].substr(0, limit);
}

void FakeToolView::SetText(ToolField field, std::string_view text) {
    texts[field] = text;
}

std::string FakeToolView::ReadListText(ToolList list, std::size_t limit) {
    return lists[list].SelectedText().substr(0, limit);
}

void FakeToolView::ResetList(ToolList list) {
    // Drops the selection along with the entries, back to -1.
    lists[list] = {};
}

void FakeToolView::AddListEntry(ToolList list, std::string_view text) {
    auto& entries = lists[list].entries;
    const std::string entry(text);
    // Inserting at the upper bound keeps the order without a sort: "apple" goes between "alpha"
    // and "Beta". Duplicates are kept, a newcomer after its equals.
    entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, LessIgnoringCase),
                   entry);
}

bool FakeToolView::SelectInList(ToolList list, std::string_view text) {
    auto& target = lists[list];
    // The match is exact, case included, unlike the sorting. On failure the earlier selection
    // stands.
    const auto it = std::find(target.entries.begin(), target.entries.end(), text);
    if (it == target.entries.end()) {
        return false;
    }
    target.selected = static_cast<int>(it - target.entries.begin());
    return true;
}

void FakeToolView::RepaintMapView() {
    // Counted before the callback runs, so the callback sees its own repaint in the count.
    ++repaintCount;
    if (onRepaint) {
        onRepaint();
    }
}

void FakeToolView::ShowWarning(std::string_view caption, std::string_view text) {
    warnings.push_back({std::string(caption), std::string(text)});
}

void FakeToolView::Choose(ToolList list, const std::string& text) {
    if (!SelectInList(list, text)) {
        // A misspelt entry stops the test here instead of leaving the old selection in use.
        throw std::invalid_argument("no such entry: " + text);
    }
}

std::unique_ptr<MapBitmap> FakeMapImages::LoadMapBitmap(const std::filesystem::path& file) {
    loaded.push_back(file);
    const std::string content = ReadWholeFile(file);
    int width = 0;
    int height = 0;
    char separator = 0;
    // Text after the height raises the count to 3 and is refused, as is a file that cannot be
    // opened, whose "<missing>" converts nothing.
    if (std::sscanf(content.c_str(), "%dx%d%c", &width, &height, &separator) != 2) {
        return nullptr;
    }
    return std::make_unique<FakeBitmap>(ImageSize{width, height});
}

std::string FakeImage(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace maputil::testing
