#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/CoordinateText.h"
#include "controller/Gazetteer.h"
#include "controller/MapImageSource.h"
#include "controller/Scene.h"
#include "controller/ToolPrompts.h"
#include "controller/ToolState.h"
#include "geometry/CoastlineFit.h"
#include "geometry/ColourPalette.h"
#include "geometry/GeoPoint.h"
#include "geometry/PixelPoint.h"
#include "geometry/ZeroPoint.h"
#include "mapdata/CalibrationFile.h"
#include "mapdata/MapCalibration.h"
#include "mapdata/MapCatalogue.h"

namespace maputil {

inline constexpr std::string_view PreferredMapName = "World";

// The running tool: which map is shown, with which calibration and colour, the typed points,
// the history of changes, and every command the user gives, as values. After each command the
// window asks for the Scene and shows it. The window is reached only through ToolPrompts (for
// what must be asked while a command runs) and images only through MapImageSource.
class ToolController {
  public:
    // `caption` is the window's caption without the unsaved mark. Places typed by name are
    // looked up in the gazetteer.
    ToolController(ToolPrompts& prompts, MapImageSource& images, std::string caption,
                   const Gazetteer& gazetteer = CityTableGazetteer());

    // Maps are looked for in the folder; the caption names it.
    void Start(const std::filesystem::path& mapFolder);
    // The label says, until the next change, which folder the maps are read from and written
    // to: where that is not the folder the user would expect.
    void AnnounceFolder();
    // The window exists: fill it from the folder and show the routes. The tool closes, after
    // a warning, when the folder has no usable map; with a fallback it warns and opens that
    // folder instead, and closes only when that one has none either.
    void Open(const std::optional<std::filesystem::path>& fallback = std::nullopt);
    // Reads the folder again; asks first when there is an unsaved change.
    void Refresh();
    // The maps of another folder; asks first when there is an unsaved change. A folder that
    // cannot be read or holds no map warns, and the tool stays on the folder it had.
    void OpenFolder(const std::filesystem::path& folder);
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
    // While Z is held, a loupe under the mouse.
    void HoldZoomLoupe();
    void ReleaseZoomLoupe();
    void SetPointText(std::size_t index, std::string longitude, std::string latitude);
    // Enter in a field of the point, or the focus leaving it: a city's name fills both fields
    // with its place, coordinates written as people write them become the decimal text (a
    // pasted pair fills both fields), and an out-of-range point warns, once for each text.
    void ConfirmPointText(std::size_t index, CoordinateField field);
    // A city picked from a list: both fields of the point take its place. Nothing happens for
    // a name that is no city.
    void ChooseCity(std::size_t index, std::string_view name);
    // The places a name being typed may be, as "Name, Country", the most populous first.
    std::vector<std::string> CityCompletions(std::string_view typed, std::size_t max) const;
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
    // The four values typed by hand, as one step. Values the file would hold just as it holds
    // those shown are no change.
    void SetCalibration(const MapCalibration& next);
    void SetCoastlinesShown(bool shown);
    // What a fit to the coastlines starts from, taken when it is asked for: the map and its
    // calibration then. The fit itself runs wherever the window likes.
    struct CoastlineFitStart {
        std::string map;
        MapCalibration calibration;
    };
    std::optional<CoastlineFitStart> StartCoastlineFit() const;
    // The fit's result, as one step: a refusal warns and changes nothing; a fit of another map
    // than the one shown is dropped.
    void ApplyCoastlineFit(const CoastlineFitStart& start, const CoastlineFitResult& result);
    void Write();
    void Undo();
    void Redo();
    // Back to what the file holds; one step of the history.
    void Revert();
    // Closes the tool; asks first when there is an unsaved change.
    void Exit();

    Scene CurrentScene() const;
    // Every ".cfg" name of the last scan that gave no map, one a line, with its reason.
    ToolText MapsNotListedText() const;

    const std::filesystem::path& MapDirectory() const { return mapDirectory_; }
    const MapCatalogue& Catalogue() const { return catalogue_; }
    const std::string& CurrentMapName() const { return currentMapName_; }
    const MapCalibration& Calibration() const { return state_.calibration; }

  private:
    struct Drag {
        PixelPoint start;
        MapCalibration before;
    };

    void UseFolder(const std::filesystem::path& folder);
    void RefreshCatalogue();
    // Scans the folder and, where it gives maps, shows them: false, after a warning, where it
    // gives none.
    bool OpenCatalogue(const std::filesystem::path& folder);
    void ListCatalogue();
    void SelectMap(const std::string& name);
    // True when the command that asked may go on: nothing unsaved, or the user chose to write
    // it (and it was written) or to drop it.
    bool SettleUnsavedChange();
    bool WriteCurrentMap();
    // The outside change's values become the map's, as one step.
    void LoadOutsideChange(const std::string& name, const CalibrationReadResult& onDisk);
    void ChangeCalibration(const MapCalibration& next);
    void MoveInHistory(const std::optional<MapCalibration>& step);
    // The place of a drawn point, if it is drawn.
    std::optional<GeoPoint> DrawnPlace(std::size_t index) const;

    ToolPrompts& prompts_;
    MapImageSource& images_;
    const Gazetteer& gazetteer_;

    std::filesystem::path mapDirectory_;
    MapCatalogue catalogue_;
    std::string currentMapName_{PreferredMapName};
    ToolState state_;
    std::optional<Drag> drag_;
};

}  // namespace maputil
