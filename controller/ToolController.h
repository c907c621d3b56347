#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "controller/CoordinateText.h"
#include "controller/MapImageSource.h"
#include "controller/Scene.h"
#include "controller/ToolPrompts.h"
#include "controller/ToolState.h"
#include "geometry/ColourPalette.h"
#include "geometry/GeoPoint.h"
#include "geometry/PixelPoint.h"
#include "geometry/ZeroPoint.h"
#include "mapdata/MapCalibration.h"
#include "mapdata/MapCatalogue.h"

namespace maputil {

inline constexpr std::string_view PreferredMapName = "World";

// The image the tool opens on, where the folder beside the program holds the preferred map.
std::filesystem::path PreferredMapImage(const std::filesystem::path& programPath);

// The running tool: which map is shown, with which calibration and colour, the typed points,
// the history of changes, and every command the user gives, as values. After each command the
// window asks for the Scene and shows it. The window is reached only through ToolPrompts (for
// what must be asked while a command runs) and images only through MapImageSource.
class ToolController {
  public:
    // `caption` is the window's caption without the unsaved mark.
    ToolController(ToolPrompts& prompts, MapImageSource& images, std::string caption);

    // Maps are looked for in the folder that holds the program.
    void Start(const std::filesystem::path& programPath);
    // The window exists: fill it from the folder and show the routes. The tool closes, after
    // a warning, when the folder has no usable map.
    void Open();
    // Reads the folder again; asks first when there is an unsaved change.
    void Refresh();
    void ChooseMap(const std::string& name);
    void ChooseColour(std::string_view name);
    void Nudge(NudgeDirection direction, Modifiers held);
    // A drag on the map moves the zero point by the mouse's movement: every mark follows the
    // mouse. One drag is one step of the history.
    void BeginDrag(PixelPoint at);
    void DragTo(PixelPoint at);
    void EndDrag();
    // The mouse over the map, or nullopt once it has left.
    void HoverAt(std::optional<PixelPoint> at);
    void SetPointText(std::size_t index, std::string longitude, std::string latitude);
    // Enter in a field of the point, or the focus leaving it: a city's name fills both fields
    // with its place, coordinates written as people write them become the decimal text (a
    // pasted pair fills both fields), and an out-of-range point warns, once for each text.
    void ConfirmPointText(std::size_t index, CoordinateField field);
    // A city picked from a list: both fields of the point take its place. Nothing happens for
    // a name that is no city.
    void ChooseCity(std::size_t index, std::string_view name);
    void SetRoutesShown(bool shown);
    void SetLoupesShown(bool shown);
    void SetGraticuleShown(bool shown);
    // Records where on the image the point's typed place really is. Only a drawn point can be
    // pinned; the pin goes when the map or the point's text changes.
    void PinPoint(std::size_t index, PixelPoint at);
    // A pin on the pixel of the point's cross, for those who place it with the keys.
    void PinPointAtCross(std::size_t index);
    // Moves the last pin placed by 1 pixel, 10 with Shift.
    void MoveLastPin(NudgeDirection direction, Modifiers held);
    // Shifts the zero point so that the point's cross lands on its pin: one step.
    void MoveZeroToPin(std::size_t index);
    // The zero point and both ratios that put both crosses on their pins: one step. Refused,
    // with a warning, where the places share a longitude or a latitude.
    void FitToPins();
    void Write();
    void Undo();
    void Redo();
    // Back to what the file holds; one step of the history.
    void Revert();
    // Closes the tool; asks first when there is an unsaved change.
    void Exit();

    Scene CurrentScene() const;
    // Every ".cfg" name of the last scan that gave no map, one a line, with its reason.
    std::string MapsNotListedText() const;

    const std::filesystem::path& MapDirectory() const { return mapDirectory_; }
    const MapCatalogue& Catalogue() const { return catalogue_; }
    const std::string& CurrentMapName() const { return currentMapName_; }
    const MapCalibration& Calibration() const { return state_.calibration; }

  private:
    struct Drag {
        PixelPoint start;
        MapCalibration before;
    };

    void RefreshCatalogue();
    void SelectMap(const std::string& name);
    // True when the command that asked may go on: nothing unsaved, or the user chose to write
    // it (and it was written) or to drop it.
    bool SettleUnsavedChange();
    bool WriteCurrentMap();
    void ChangeCalibration(const MapCalibration& next);
    void MoveInHistory(const std::optional<MapCalibration>& step);
    // The place of a drawn point, if it is drawn.
    std::optional<GeoPoint> DrawnPlace(std::size_t index) const;

    ToolPrompts& prompts_;
    MapImageSource& images_;

    std::filesystem::path mapDirectory_;
    MapCatalogue catalogue_;
    std::string currentMapName_{PreferredMapName};
    ToolState state_;
    std::optional<Drag> drag_;
};

}  // namespace maputil
