#include "controller/ToolController.h"

#include <algorithm>
#include <limits>

#include "controller/ShownMapName.h"
#include "geometry/Projection.h"
#include "geometry/SampleRoutes.h"
#include "mapdata/CalibrationFile.h"
#include "mapdata/FileNameText.h"

namespace maputil {
namespace {

constexpr std::string_view kMapCaption = "Error Map";

std::int32_t Shifted(std::int32_t value, std::int32_t from, std::int32_t to) {
    const std::int64_t moved = std::int64_t{value} + to - from;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ToolController::ToolController(ToolView& view, MapImages& images, std::string caption)
    : view_(view), images_(images), caption_(std::move(caption)) {}

void ToolController::Start(const std::filesystem::path& programPath) {
    mapDirectory_ = programPath.parent_path();
    currentMapName_ = PreferredMapName;
    colour_ = LookUpColour(DefaultColourName);
}

void ToolController::Open() {
    RefreshCatalogue();
    routesShown_ = true;
}

void ToolController::Refresh() {
    if (!SettleUnsavedChange()) {
        return;
    }
    writeEnabled_ = false;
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
    // A current map that has left the folder keeps its image and calibration until another
    // map is shown.
    const std::string current = currentMapName_;
    if (catalogue_.FindMapEntry(current) != nullptr) {
        listSelection_ = current;
        SelectMap(current);
    } else {
        const std::string preferred(PreferredMapName);
        listSelection_.reset();
        if (catalogue_.FindMapEntry(preferred) != nullptr) {
            listSelection_ = preferred;
        }
        SelectMap(preferred);
    }
}

void ToolController::SelectMap(const std::string& name) {
    const MapEntry* entry = catalogue_.FindMapEntry(name);
    if (entry == nullptr) {
        return;
    }
    // Gone before any warning, so nothing stale is shown while the warning is open.
    images_.Drop();
    imageShown_ = false;
    const auto size = images_.Load(mapDirectory_ / PathFromName(entry->imageFileName));
    if (!size) {
        view_.ShowWarning(kMapCaption, "Unable to load the Jpg image.");
        return;
    }
    if (*size != MapImageSize) {
        images_.Drop();
        view_.ShowWarning("Error Map image size",
                          "Error, the jpg background of the map must be 635x292");
        return;
    }
    imageShown_ = true;
    calibration_ = entry->calibration;
    fileCalibration_ = entry->calibration;
    history_.Reset(calibration_);
    currentMapName_ = name;
}

void ToolController::ChooseMap(const std::string& name) {
    if (!SettleUnsavedChange()) {
        return;
    }
    writeEnabled_ = false;
    if (catalogue_.FindMapEntry(name) != nullptr) {
        listSelection_ = name;
    }
    SelectMap(name);
}

void ToolController::ChooseColour(std::string_view name) {
    colour_ = LookUpColour(name);
}

void ToolController::Nudge(NudgeDirection direction, Modifiers held) {
    MapCalibration next = calibration_;
    NudgeZeroPoint(next, direction, NudgeStep(held));
    ChangeCalibration(next);
}

void ToolController::BeginDrag(PixelPoint at) {
    drag_ = Drag{at, calibration_};
}

void ToolController::DragTo(PixelPoint at) {
    if (!drag_) {
        return;
    }
    calibration_ = drag_->before;
    calibration_.LongitudeZeroInPixel =
        Shifted(drag_->before.LongitudeZeroInPixel, drag_->start.x, at.x);
    calibration_.LatitudeZeroInPixel =
        Shifted(drag_->before.LatitudeZeroInPixel, drag_->start.y, at.y);
}

void ToolController::EndDrag() {
    if (!drag_) {
        return;
    }
    const MapCalibration moved = calibration_;
    calibration_ = drag_->before;
    drag_.reset();
    if (moved != calibration_) {
        ChangeCalibration(moved);
    }
}

void ToolController::HoverAt(std::optional<PixelPoint> at) {
    mouse_ = at;
}

void ToolController::SetPointText(std::size_t index, std::string longitude, std::string latitude) {
    TypedPoint& point = points_.at(index);
    if (point.longitude != longitude || point.latitude != latitude) {
        point = {std::move(longitude), std::move(latitude), false};
    }
}

void ToolController::ConfirmPointText(std::size_t index) {
    TypedPoint& point = points_.at(index);
    if (point.warned ||
        ReadReferencePoint(point.longitude, point.latitude).state != PointState::OutOfRange) {
        return;
    }
    point.warned = true;
    view_.ShowWarning(OutOfRangeCaption(index), OutOfRangeText);
}

void ToolController::SetRoutesShown(bool shown) {
    routesShown_ = shown;
}

void ToolController::Write() {
    WriteCurrentMap();
}

bool ToolController::WriteCurrentMap() {
    const MapEntry* entry = catalogue_.FindMapEntry(currentMapName_);
    if (!imageShown_ || entry == nullptr) {
        view_.ShowWarning(kMapCaption, "Unable to write the cfg file of the current map.");
        return false;
    }
    const std::filesystem::path file = CalibrationFilePath(mapDirectory_, entry->name);
    // Another program may have changed the file since it was read: never overwrite that
    // without asking.
    const CalibrationReadResult onDisk = ReadCalibrationFile(file);
    const bool changedOutside = onDisk.outcome != CalibrationReadOutcome::Complete ||
                                onDisk.calibration != fileCalibration_;
    if (changedOutside &&
        view_.Ask(ShownMapName(entry->name) +
                  ".cfg was changed by another program since it was read. Overwrite it?") !=
            Answer::Yes) {
        return false;
    }
    if (!WriteCalibrationFile(file, calibration_)) {
        view_.ShowWarning(kMapCaption, "Unable to write the cfg file of the current map.");
        return false;
    }
    catalogue_.RecordWritten(entry->name, calibration_);
    // What a refresh would read back, the ratios rounded to four decimals, is what is shown.
    calibration_ = catalogue_.FindMapEntry(currentMapName_)->calibration;
    fileCalibration_ = calibration_;
    history_.ReplaceCurrent(calibration_);
    writeEnabled_ = false;
    return true;
}

void ToolController::Undo() {
    MoveInHistory(history_.Undo());
}

void ToolController::Redo() {
    MoveInHistory(history_.Redo());
}

void ToolController::Revert() {
    if (imageShown_ && calibration_ != fileCalibration_) {
        history_.Push(fileCalibration_);
        MoveInHistory(fileCalibration_);
    }
}

void ToolController::Exit() {
    if (!SettleUnsavedChange()) {
        return;
    }
    images_.Drop();
    imageShown_ = false;
    view_.CloseTool();
}

bool ToolController::SettleUnsavedChange() {
    if (!Unsaved()) {
        return true;
    }
    switch (view_.Ask("Write the change to " + ShownMapName(currentMapName_) + ".cfg?")) {
        case Answer::Yes:
            return WriteCurrentMap();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

void ToolController::ChangeCalibration(const MapCalibration& next) {
    calibration_ = next;
    history_.Push(next);
    // Without an image on screen the user cannot judge the change, so it is not offered for
    // writing.
    if (imageShown_) {
        writeEnabled_ = true;
    }
}

void ToolController::MoveInHistory(const std::optional<MapCalibration>& step) {
    if (!step) {
        return;
    }
    calibration_ = *step;
    writeEnabled_ = Unsaved();
}

bool ToolController::Unsaved() const {
    return imageShown_ && calibration_ != fileCalibration_;
}

Scene ToolController::CurrentScene() const {
    Scene scene;
    const bool unsaved = Unsaved();
    scene.caption = unsaved ? caption_ + " *" : caption_;

    std::vector<std::string> names;
    names.reserve(catalogue_.Entries().size());
    for (const MapEntry& entry : catalogue_.Entries()) {
        names.push_back(entry.name);
    }
    const std::vector<std::string> shown = ShownMapNames(names);
    scene.maps.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        scene.maps.push_back({names[i], shown[i]});
    }
    scene.selectedMap = listSelection_;
    scene.colourName = std::string(colour_.name);
    scene.colour = colour_.colour;
    scene.routesShown = routesShown_;
    scene.imageShown = imageShown_;
    scene.calibration = calibration_;

    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const TypedPoint& typed = points_[i];
        PointScene& point = scene.points[i];
        point.longitudeText = typed.longitude;
        point.latitudeText = typed.latitude;
        const PointReading reading = ReadReferencePoint(typed.longitude, typed.latitude);
        if (reading.state == PointState::Valid) {
            const PixelPoint pixel = ProjectPoint(calibration_, reading.at);
            AddCross(scene.marks, pixel);
            point.readoutX = std::to_string(pixel.x);
            point.readoutY = std::to_string(pixel.y);
        } else if (reading.state == PointState::OutOfRange) {
            point.longitudeMarked = reading.longitudeOutOfRange;
            point.latitudeMarked = reading.latitudeOutOfRange;
            point.problem = std::string(OutOfRangeText);
        }
    }
    if (routesShown_) {
        for (const SampleRoute& route : SampleRoutes) {
            AddRoute(scene.marks, ProjectPoint(calibration_, route.from),
                     ProjectPoint(calibration_, route.to));
        }
    }
    scene.label = LabelFor(calibration_, mouse_);

    scene.writeEnabled = writeEnabled_;
    scene.unsaved = unsaved;
    scene.canUndo = history_.CanUndo();
    scene.canRedo = history_.CanRedo();
    scene.canRevert = unsaved;
    return scene;
}

}  // namespace maputil
