#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/MapImages.h"
#include "controller/ToolView.h"
#include "geometry/ColourPalette.h"
#include "geometry/OverlayMarks.h"
#include "geometry/ZeroPoint.h"
#include "mapdata/MapCalibration.h"
#include "mapdata/MapCatalogue.h"

namespace maputil {

inline constexpr std::string_view PreferredMapName = "World";
// The longest text read from a list.
inline constexpr std::size_t ListTextLimit = 254;

// The running tool: which map is shown, with which calibration and colour, whether there is
// an unsaved change, and every command the user gives. It reaches the window only through
// ToolView and images only through MapImages.
class ToolController {
  public:
    ToolController(ToolView& view, MapImages& images);

    // Maps are looked for in the folder that holds the program.
    void Start(const std::filesystem::path& programPath);
    // The window exists: fill it from the folder, then tick the routes box.
    void Open();
    // Rebuilds the catalogue and both lists; closes the tool when there is no usable map.
    void RefreshCatalogue();
    void RefreshButton();
    void SelectMap(const std::string& name);
    void MapChosen();
    void SelectColour(std::string_view name, bool repaint);
    void ColourChosen();
    void NudgeZeroPoint(NudgeDirection direction);
    void WriteCalibration();
    void Exit();

    // Draws the overlay for the current calibration from the window's texts and routes box,
    // and fills the pixel readouts. The warnings are returned, not shown: the window shows
    // them once painting is over, so a warning never interrupts a paint.
    std::vector<OverlayWarning> DrawOverlay(OverlaySurface& surface);

    const std::filesystem::path& MapDirectory() const { return mapDirectory_; }
    const MapCatalogue& Catalogue() const { return catalogue_; }
    const std::string& CurrentMapName() const { return currentMapName_; }
    const MapCalibration& Calibration() const { return calibration_; }
    const std::string& CurrentColourName() const { return currentColourName_; }
    Rgb OverlayColour() const { return overlayColour_; }
    // The image of the current map, or null when none is shown.
    const MapBitmap* CurrentBitmap() const { return bitmap_.get(); }
    bool WriteEnabled() const { return writeEnabled_; }

  private:
    void SetWriteEnabled(bool enabled);

    ToolView& view_;
    MapImages& images_;

    std::filesystem::path mapDirectory_;
    MapCatalogue catalogue_;
    std::string currentMapName_{PreferredMapName};
    MapCalibration calibration_;
    std::string currentColourName_{DefaultColourName};
    Rgb overlayColour_;
    std::unique_ptr<MapBitmap> bitmap_;
    bool writeEnabled_ = false;
};

}  // namespace maputil
