#include "controller/ToolController.h"

#include <array>

#include "mapdata/CalibrationFile.h"
#include "mapdata/FileNameText.h"

namespace maputil {
namespace {

constexpr std::string_view kMapCaption = "Error Map";

}  // namespace

ToolController::ToolController(ToolView& view, MapImages& images) : view_(view), images_(images) {}

void ToolController::Start(const std::filesystem::path& programPath) {
    mapDirectory_ = programPath.parent_path();
    currentMapName_ = PreferredMapName;
    currentColourName_ = DefaultColourName;
}

void ToolController::Open() {
    RefreshCatalogue();
    // Ticked only now, so a paint made by the refresh above runs without routes.
    view_.SetRoutesChecked(true);
}

void ToolController::RefreshButton() {
    SetWriteEnabled(false);
    RefreshCatalogue();
}

void ToolController::RefreshCatalogue() {
    const auto count = catalogue_.ScanMapDirectory(mapDirectory_);
    if (!count) {
        view_.ShowWarning(kMapCaption, "Error with map directory, unable to load map");
        view_.CloseTool();
        return;
    }
    if (*count == 0) {
        view_.ShowWarning(kMapCaption, "Error no map found in map directory");
        view_.CloseTool();
        return;
    }

    view_.ResetList(ToolList::Maps);
    for (const MapEntry& entry : catalogue_.Entries()) {
        view_.AddListEntry(ToolList::Maps, entry.name);
    }
    // A current map that has left the folder keeps its image and calibration until another
    // map is shown.
    const std::string current = currentMapName_;
    if (view_.SelectInList(ToolList::Maps, current)) {
        SelectMap(current);
    } else {
        view_.SelectInList(ToolList::Maps, PreferredMapName);
        SelectMap(std::string(PreferredMapName));
    }

    view_.ResetList(ToolList::Colours);
    for (std::string_view name : ColourListOrder) {
        view_.AddListEntry(ToolList::Colours, name);
    }
    view_.SelectInList(ToolList::Colours, currentColourName_);
    SelectColour(std::string(currentColourName_), false);
}

void ToolController::SelectMap(const std::string& name) {
    const MapEntry* entry = catalogue_.FindMapEntry(name);
    if (entry == nullptr) {
        return;
    }
    // Gone before any warning, so a paint while the warning is open shows no stale image.
    bitmap_.reset();
    auto bitmap = images_.LoadMapBitmap(mapDirectory_ / PathFromName(entry->imageFileName));
    if (!bitmap) {
        view_.ShowWarning(kMapCaption, "Unable to load the Jpg image.");
        return;
    }
    if (MapBitmapSize(*bitmap) != MapImageSize) {
        bitmap.reset();
        view_.ShowWarning("Error Map image size",
                          "Error, the jpg background of the map must be 635x292");
        return;
    }
    bitmap_ = std::move(bitmap);
    calibration_ = entry->calibration;
    view_.RepaintMapView();
    currentMapName_ = name;
}

void ToolController::MapChosen() {
    SetWriteEnabled(false);
    SelectMap(view_.ReadListText(ToolList::Maps, ListTextLimit));
}

void ToolController::SelectColour(std::string_view name, bool repaint) {
    const ColourChoice choice = LookUpColour(name);
    currentColourName_ = choice.name;
    overlayColour_ = choice.colour;
    if (repaint) {
        view_.RepaintMapView();
    }
    view_.SelectInList(ToolList::Colours, currentColourName_);
}

void ToolController::ColourChosen() {
    SelectColour(view_.ReadListText(ToolList::Colours, ListTextLimit), true);
}

void ToolController::NudgeZeroPoint(NudgeDirection direction) {
    maputil::NudgeZeroPoint(calibration_, direction, NudgeStep(view_.HeldModifiers()));
    // Without an image on screen the user cannot judge the change, so it is not offered for
    // writing.
    if (bitmap_) {
        SetWriteEnabled(true);
    }
    view_.RepaintMapView();
}

void ToolController::WriteCalibration() {
    const MapEntry* entry = catalogue_.FindMapEntry(currentMapName_);
    bool written = false;
    if (entry != nullptr) {
        MapCalibration toWrite = calibration_;
        toWrite.PixelRatioPerDegreeX = entry->calibration.PixelRatioPerDegreeX;
        toWrite.PixelRatioPerDegreeY = entry->calibration.PixelRatioPerDegreeY;
        written = WriteCalibrationFile(CalibrationFilePath(mapDirectory_, entry->name), toWrite);
    }
    if (!written) {
        view_.ShowWarning(kMapCaption, "Unable to write the cfg file of the current map.");
        return;
    }
    SetWriteEnabled(false);
    view_.RepaintMapView();
}

void ToolController::Exit() {
    bitmap_.reset();
    view_.CloseTool();
}

std::vector<OverlayWarning> ToolController::DrawOverlay(OverlaySurface& surface) {
    OverlayInputs inputs;
    inputs.showRoutes = view_.RoutesChecked();
    inputs.lon1 = view_.ReadText(ToolField::Lon1, ReferenceTextLimit);
    inputs.lat1 = view_.ReadText(ToolField::Lat1, ReferenceTextLimit);
    inputs.lon2 = view_.ReadText(ToolField::Lon2, ReferenceTextLimit);
    inputs.lat2 = view_.ReadText(ToolField::Lat2, ReferenceTextLimit);
    OverlayResult result = maputil::DrawOverlay(surface, calibration_, inputs);

    constexpr std::array<ToolField, ReadoutCount> kReadouts = {ToolField::PX1, ToolField::PY1,
                                                               ToolField::PX2, ToolField::PY2};
    for (std::size_t i = 0; i < kReadouts.size(); ++i) {
        view_.SetText(kReadouts[i], result.readouts[i]);
    }
    return std::move(result.warnings);
}

void ToolController::SetWriteEnabled(bool enabled) {
    writeEnabled_ = enabled;
    view_.SetWriteEnabled(enabled);
}

}  // namespace maputil
