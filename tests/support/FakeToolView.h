#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/MapImages.h"
#include "controller/ToolView.h"
#include "geometry/OverlaySurface.h"

namespace maputil::testing {

// A list as the window keeps it: sorted ignoring case, with one selected entry.
struct FakeList {
    std::vector<std::string> entries;
    int selected = -1;

    std::string SelectedText() const { return selected < 0 ? "" : entries[selected]; }
};

struct ShownWarning {
    std::string caption;
    std::string text;
    friend bool operator==(const ShownWarning&, const ShownWarning&) = default;
};

// The warnings the tool shows, as the user reads them.
namespace warnings {
inline const ShownWarning NoDirectory{"Error Map", "Error with map directory, unable to load map"};
inline const ShownWarning NoMap{"Error Map", "Error no map found in map directory"};
inline const ShownWarning Unloadable{"Error Map", "Unable to load the Jpg image."};
inline const ShownWarning WrongSize{"Error Map image size",
                                    "Error, the jpg background of the map must be 635x292"};
inline const ShownWarning Unwritable{"Error Map",
                                     "Unable to write the cfg file of the current map."};
}  // namespace warnings

// Records what the controller asks of the window.
class FakeToolView : public ToolView {
  public:
    std::string ReadText(ToolField field, std::size_t limit) override;
    void SetText(ToolField field, std::string_view text) override;
    std::string ReadListText(ToolList list, std::size_t limit) override;
    bool RoutesChecked() override { return routesChecked; }
    void SetRoutesChecked(bool checked) override { routesChecked = checked; }
    void ResetList(ToolList list) override;
    void AddListEntry(ToolList list, std::string_view text) override;
    bool SelectInList(ToolList list, std::string_view text) override;
    void SetWriteEnabled(bool enabled) override { writeEnabled = enabled; }
    void RepaintMapView() override;
    void ShowWarning(std::string_view caption, std::string_view text) override;
    void CloseTool() override { ++closeCount; }
    Modifiers HeldModifiers() override { return modifiers; }

    // The user picks an entry of a list (the controller is told separately).
    void Choose(ToolList list, const std::string& text);

    std::map<ToolField, std::string> texts;
    std::map<ToolList, FakeList> lists;
    bool routesChecked = false;
    bool writeEnabled = false;
    int repaintCount = 0;
    int closeCount = 0;
    Modifiers modifiers;
    std::vector<ShownWarning> warnings;
    // Runs on each repaint, e.g. to draw the overlay as the real window does.
    std::function<void()> onRepaint;
};

// Decodes the fixture's stand-in image files, whose whole content is "<width>x<height>";
// anything else does not load.
class FakeMapImages : public MapImages {
  public:
    std::unique_ptr<MapBitmap> LoadMapBitmap(const std::filesystem::path& file) override;
    std::vector<std::filesystem::path> loaded;
};

std::string FakeImage(int width = 635, int height = 292);

// Records every line and rectangle drawn on it.
struct RecordingSurface : OverlaySurface {
    struct Line {
        PixelPoint from, to;
        friend bool operator==(const Line&, const Line&) = default;
    };
    struct Rectangle {
        std::int32_t left, top, right, bottom;
        friend bool operator==(const Rectangle&, const Rectangle&) = default;
    };
    void DrawLine(PixelPoint from, PixelPoint to) override { lines.push_back({from, to}); }
    void DrawRectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) override {
        rectangles.push_back({l, t, r, b});
    }
    std::vector<Line> lines;
    std::vector<Rectangle> rectangles;
};

}  // namespace maputil::testing
