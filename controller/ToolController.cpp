#include "controller/ToolController.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "controller/ShownMapName.h"
#include "geometry/Graticule.h"
#include "geometry/PinFit.h"
#include "geometry/Projection.h"
#include "geometry/SampleRoutes.h"
#include "mapdata/CalibrationFile.h"
#include "mapdata/FileNameText.h"

namespace maputil {
namespace {

constexpr std::string_view kMapCaption = "Error Map";

constexpr std::int32_t kPinRing = 4;

bool IsPlainDecimal(std::string_view typed) {
    return !typed.empty() && typed.find_first_not_of(" +-.0123456789") == std::string_view::npos;
}

// What one field of a typed point says.
struct FieldReading {
    std::optional<std::string> decimal;  // the text the core reads, when there is one
    std::string problem;                 // why there is none
    bool outOfRange = false;
};

// A plain decimal number is read by the core as it always was (its 8-character rule
// included); anything else must be coordinates as people write them, never silently 0.
FieldReading ReadField(const std::string& typed, CoordinateField field) {
    if (typed.empty() || IsPlainDecimal(typed)) {
        return {typed, {}, false};
    }
    const auto parsed = ReadCoordinateText(typed, field);
    if (const auto* values = std::get_if<ParsedCoordinates>(&parsed)) {
        const bool longitude = field == CoordinateField::Longitude;
        const auto& mine = longitude ? values->longitude : values->latitude;
        const auto& other = longitude ? values->latitude : values->longitude;
        if (mine && !other) {
            return {*mine, {}, false};
        }
        return {std::nullopt, "A pair of coordinates: press Enter to fill both fields.", false};
    }
    switch (std::get<CoordinateTextError>(parsed)) {
        case CoordinateTextError::OutOfRange:
            return {std::nullopt, std::string(OutOfRangeText), true};
        case CoordinateTextError::WrongField:
            return {std::nullopt,
                    field == CoordinateField::Longitude
                        ? "A latitude (N or S) in a longitude field."
                        : "A longitude (E or W) in a latitude field.",
                    false};
        case CoordinateTextError::Unreadable:
            break;
    }
    return {std::nullopt, "Not a coordinate. Write e.g. 51.5, 51,5, 51\u00b030'N or 51 30 N.",
            false};
}

struct TypedReading {
    PointReading reading;  // of the decimal texts, when both fields have one
    std::string longitudeProblem;
    std::string latitudeProblem;
    bool outOfRange = false;
};

TypedReading ReadTypedPoint(const std::string& longitude, const std::string& latitude) {
    const FieldReading lon = ReadField(longitude, CoordinateField::Longitude);
    const FieldReading lat = ReadField(latitude, CoordinateField::Latitude);
    TypedReading state;
    state.longitudeProblem = lon.problem;
    state.latitudeProblem = lat.problem;
    state.outOfRange = lon.outOfRange || lat.outOfRange;
    if (lon.decimal && lat.decimal) {
        state.reading = ReadReferencePoint(*lon.decimal, *lat.decimal);
        if (state.reading.state == PointState::OutOfRange) {
            state.outOfRange = true;
            if (state.reading.longitudeOutOfRange) {
                state.longitudeProblem = std::string(OutOfRangeText);
            }
            if (state.reading.latitudeOutOfRange) {
                state.latitudeProblem = std::string(OutOfRangeText);
            }
        }
    }
    return state;
}

std::string PinFitRefusalText(PinFitRefusal refusal) {
    switch (refusal) {
        case PinFitRefusal::SameLongitude:
            return "The two places share a longitude: their pins cannot tell the x ratio.";
        case PinFitRefusal::SameLatitude:
            return "The two places share a latitude: their pins cannot tell the y ratio.";
        case PinFitRefusal::NotEastward:
            return "The pins are not in the places' east-west order.";
        case PinFitRefusal::NotNorthward:
            return "The pins are not in the places' north-south order.";
        case PinFitRefusal::ZeroBeyondPixels:
            break;
    }
    return "No calibration puts both places on these pins.";
}

std::int32_t Shifted(std::int32_t value, std::int32_t from, std::int32_t to) {
    const std::int64_t moved = std::int64_t{value} + to - from;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ToolController::ToolController(ToolView& view, MapImages& images, std::string caption)
    : view_(view), images_(images), caption_(std::move(caption)) {}

std::filesystem::path PreferredMapImage(const std::filesystem::path& programPath) {
    return programPath.parent_path() / PathFromName(std::string(PreferredMapName) + ".jpg");
}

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
    // The list's texts change only with a scan, not with every scene.
    std::vector<std::string> names;
    names.reserve(catalogue_.Entries().size());
    for (const MapEntry& entry : catalogue_.Entries()) {
        names.push_back(entry.name);
    }
    const std::vector<std::string> shown = ShownMapNames(names);
    std::vector<MapListEntry> list;
    list.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        list.push_back({names[i], shown[i]});
    }
    mapList_ = MapList(std::move(list));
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
    for (TypedPoint& point : points_) {
        point.pin.reset();  // pins belong to the map they were put on
    }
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
        point = {std::move(longitude), std::move(latitude), false, std::nullopt};
    }
}

void ToolController::ConfirmPointText(std::size_t index, CoordinateField field) {
    TypedPoint& point = points_.at(index);
    const std::string& typed =
        field == CoordinateField::Longitude ? point.longitude : point.latitude;
    if (!typed.empty() && !IsPlainDecimal(typed)) {
        const auto parsed = ReadCoordinateText(typed, field);
        if (const auto* values = std::get_if<ParsedCoordinates>(&parsed)) {
            // The decimal spelling of the place already drawn is the same place: its pin stays.
            const auto place = DrawnPlace(index);
            const auto pin = point.pin;
            SetPointText(index, values->longitude.value_or(point.longitude),
                         values->latitude.value_or(point.latitude));
            if (place && place == DrawnPlace(index)) {
                point.pin = pin;
            }
        }
    }
    if (point.warned || !ReadTypedPoint(point.longitude, point.latitude).outOfRange) {
        return;
    }
    point.warned = true;
    view_.ShowWarning(OutOfRangeCaption(index), OutOfRangeText);
}

std::optional<GeoPoint> ToolController::DrawnPlace(std::size_t index) const {
    const TypedPoint& point = points_.at(index);
    const PointReading reading = ReadTypedPoint(point.longitude, point.latitude).reading;
    if (reading.state != PointState::Valid) {
        return std::nullopt;
    }
    return reading.at;
}

void ToolController::SetLoupesShown(bool shown) {
    loupesShown_ = shown;
}

void ToolController::SetGraticuleShown(bool shown) {
    graticuleShown_ = shown;
}

void ToolController::PinPoint(std::size_t index, PixelPoint at) {
    // A pin says where the place is on the image shown: without one there is nowhere.
    if (imageShown_ && DrawnPlace(index)) {
        points_.at(index).pin = at;
    }
}

void ToolController::MoveZeroToPin(std::size_t index) {
    const auto place = DrawnPlace(index);
    const auto& pin = points_.at(index).pin;
    if (!place || !pin) {
        return;
    }
    const PixelPoint cross = ProjectPoint(calibration_, *place);
    constexpr auto kNoPixel = std::numeric_limits<std::int32_t>::min();
    if (cross.x == kNoPixel || cross.y == kNoPixel) {
        return;  // a cross without a pixel has no offset to its pin
    }
    MapCalibration next = calibration_;
    next.LongitudeZeroInPixel = Shifted(next.LongitudeZeroInPixel, cross.x, pin->x);
    next.LatitudeZeroInPixel = Shifted(next.LatitudeZeroInPixel, cross.y, pin->y);
    if (next != calibration_) {
        ChangeCalibration(next);
    }
}

void ToolController::FitToPins() {
    std::array<Pin, ReferencePointCount> pins;
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const auto place = DrawnPlace(i);
        if (!place || !points_[i].pin) {
            return;
        }
        pins[i] = {*place, *points_[i].pin};
    }
    const auto fit = maputil::FitToPins(pins[0], pins[1]);
    if (const auto* refusal = std::get_if<PinFitRefusal>(&fit)) {
        view_.ShowWarning("Fit to pins", PinFitRefusalText(*refusal));
        return;
    }
    const MapCalibration next = std::get<PinFit>(fit).calibration;
    if (next != calibration_) {
        ChangeCalibration(next);
    }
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

    scene.maps = mapList_;
    scene.selectedMap = listSelection_;
    scene.colourName = std::string(colour_.name);
    scene.colour = colour_.colour;
    scene.routesShown = routesShown_;
    scene.imageShown = imageShown_;
    scene.calibration = calibration_;

    // Empty while it is not shown.
    const Graticule graticule = graticuleShown_ ? GraticuleFor(calibration_) : Graticule{};
    for (const GraticuleLine& line : graticule.lines) {
        if (line.onImage) {
            scene.marks.guides.push_back(
                {line.axis == GraticuleAxis::Parallel, line.pixel,
                 line.style == GraticuleStyle::Major ? GuideStyle::Major : GuideStyle::Minor,
                 line.label});
        }
    }
    std::vector<PixelPoint> crosses;
    std::vector<Pin> pins;
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const TypedPoint& typed = points_[i];
        PointScene& point = scene.points[i];
        point.longitudeText = typed.longitude;
        point.latitudeText = typed.latitude;
        const TypedReading state = ReadTypedPoint(typed.longitude, typed.latitude);
        point.longitudeProblem = state.longitudeProblem;
        point.latitudeProblem = state.latitudeProblem;
        if (state.reading.state != PointState::Valid) {
            continue;
        }
        const PixelPoint pixel = ProjectPoint(calibration_, state.reading.at);
        AddCross(scene.marks, pixel);
        crosses.push_back(pixel);
        point.readoutX = std::to_string(pixel.x);
        point.readoutY = std::to_string(pixel.y);
        point.pin = typed.pin;
        scene.canPin[i] = imageShown_;
        if (typed.pin) {
            scene.marks.rings.push_back({*typed.pin, kPinRing});
            if (*typed.pin != pixel) {
                scene.marks.lines.push_back({*typed.pin, pixel});
            }
            scene.canMoveToPin[i] = *typed.pin != pixel;
            pins.push_back({state.reading.at, *typed.pin});
        }
    }
    scene.canFit = pins.size() == ReferencePointCount;
    if (routesShown_) {
        for (const SampleRoute& route : SampleRoutes) {
            AddRoute(scene.marks, ProjectPoint(calibration_, route.from),
                     ProjectPoint(calibration_, route.to));
        }
    }
    scene.label = LabelFor(calibration_, mouse_);
    if (!mouse_ && !pins.empty()) {
        scene.label.text = LeftoverErrorText(MeasureLeftoverError(calibration_, pins));
    } else if (!mouse_ && graticuleShown_) {
        scene.label.text += "   " + MeridianMissText(graticule.missAtWest, graticule.missAtEast);
    }
    scene.loupesShown = loupesShown_;
    scene.graticuleShown = graticuleShown_;
    if (loupesShown_) {
        scene.loupes = LayOutLoupes(crosses);
        // The label takes a corner that no loupe holds.
        const auto holds = [&](MapCorner corner) {
            const bool left = corner == MapCorner::TopLeft || corner == MapCorner::BottomLeft;
            const bool top = corner == MapCorner::TopLeft || corner == MapCorner::TopRight;
            return std::any_of(scene.loupes.begin(), scene.loupes.end(), [&](const Loupe& loupe) {
                return (loupe.target.left < MapImageSize.width / 2) == left &&
                       (loupe.target.top < MapImageSize.height / 2) == top;
            });
        };
        for (const MapCorner corner :
             {scene.label.corner, MapCorner::BottomLeft, MapCorner::BottomRight, MapCorner::TopLeft,
              MapCorner::TopRight}) {
            if (!holds(corner)) {
                scene.label.corner = corner;
                break;
            }
        }
    }

    scene.writeEnabled = writeEnabled_;
    scene.unsaved = unsaved;
    scene.canUndo = history_.CanUndo();
    scene.canRedo = history_.CanRedo();
    scene.canRevert = unsaved;
    return scene;
}

std::string ToolController::MapsNotListedText() const {
    std::string text;
    for (const SkippedMap& skipped : catalogue_.Skipped()) {
        text += ShownMapName(skipped.fileName) + ": ";
        switch (skipped.reason) {
            case SkipReason::NoImage:
                text += "no image beside it";
                break;
            case SkipReason::MissingKeys: {
                text += "missing ";
                for (std::size_t i = 0; i < skipped.missingKeys.size(); ++i) {
                    text += (i == 0 ? "" : ", ") + std::string(skipped.missingKeys[i]);
                }
                break;
            }
            case SkipReason::NotRegularFile:
                text += "not a regular file";
                break;
            case SkipReason::BeyondListing:
                text += "beyond the " + std::to_string(MaxMaps) + " names the listing takes";
                break;
        }
        text += "\n";
    }
    return text.empty() ? "Every calibration file of the folder gave a map." : text;
}

}  // namespace maputil
