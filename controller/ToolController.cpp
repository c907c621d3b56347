#include "controller/ToolController.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <variant>

#include "controller/CityLookup.h"
#include "controller/CoastlineFitText.h"
#include "controller/MapsNotListedText.h"
#include "controller/SceneBuilder.h"
#include "controller/ShownMapName.h"
#include "controller/TypedPointReading.h"
#include "geometry/PinFit.h"
#include "geometry/Projection.h"
#include "mapdata/CalibrationFile.h"
#include "mapdata/FileIdentity.h"
#include "mapdata/FileNameText.h"
#include "mapdata/FileProblem.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

std::string_view PinFitRefusalText(PinFitRefusal refusal) {
    switch (refusal) {
        case PinFitRefusal::SameLongitude:
            return texts::PinsShareLongitude;
        case PinFitRefusal::SameLatitude:
            return texts::PinsShareLatitude;
        case PinFitRefusal::NotEastward:
            return texts::PinsNotEastward;
        case PinFitRefusal::NotNorthward:
            return texts::PinsNotNorthward;
        case PinFitRefusal::ZeroBeyondPixels:
            break;
    }
    return texts::PinsUnfittable;
}

// The second line of a warning about a file: its path and what is wrong with it.
ToolText ProblemLine(const std::filesystem::path& path, const ToolText& problem) {
    return ToolText::Verbatim("\n") +
           ToolText(texts::FileProblemLine,
                    {ToolText::Verbatim(NameFromPath(path).value_or(std::string())), problem});
}

std::int32_t Shifted(std::int32_t value, std::int32_t from, std::int32_t to) {
    const std::int64_t moved = std::int64_t{value} + to - from;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ToolController::ToolController(ToolPrompts& prompts, MapImageSource& images, std::string caption,
                               const Gazetteer& gazetteer)
    : prompts_(prompts), images_(images), gazetteer_(gazetteer) {
    state_.caption = std::move(caption);
}

void ToolController::Start(const std::filesystem::path& mapFolder) {
    UseFolder(mapFolder);
    state_.colour = LookUpColour(DefaultColourName);
}

void ToolController::UseFolder(const std::filesystem::path& folder) {
    mapDirectory_ = folder;
    state_.folder = ShownMapName(NameFromPath(folder).value_or(std::string()));
    currentMapName_ = PreferredMapName;
}

void ToolController::AnnounceFolder() {
    state_.notice = ToolText(texts::FolderNotice, {ToolText::Verbatim(state_.folder)});
}

void ToolController::Open(const std::optional<std::filesystem::path>& fallback) {
    if (fallback) {
        if (!OpenCatalogue(mapDirectory_)) {
            UseFolder(*fallback);
            RefreshCatalogue();
        }
    } else {
        RefreshCatalogue();
    }
    state_.routesShown = true;
}

void ToolController::Refresh() {
    if (!SettleUnsavedChange()) {
        return;
    }
    state_.writeEnabled = false;
    RefreshCatalogue();
}

void ToolController::OpenFolder(const std::filesystem::path& folder) {
    if (!SettleUnsavedChange()) {
        return;
    }
    OpenCatalogue(folder);
}

void ToolController::RefreshCatalogue() {
    if (!OpenCatalogue(mapDirectory_)) {
        prompts_.CloseTool();
    }
}

bool ToolController::OpenCatalogue(const std::filesystem::path& folder) {
    MapCatalogue scanned;
    const auto count = scanned.ScanMapDirectory(folder);
    const bool sameFolder = folder == mapDirectory_;
    if (!count || *count == 0) {
        const ToolText problem =
            !count ? ToolText(OpenProblem(folder) ? ToolText::Verbatim(*OpenProblem(folder))
                                                  : ToolText(texts::NoCalibrationFile))
                   : ToolText(texts::NoneGaveAMap);
        prompts_.ShowWarning(texts::MapCaption,
                             ToolText(!count ? texts::FolderUnreadable : texts::NoMapFound) +
                                 ProblemLine(folder, problem));
        if (sameFolder) {
            // What the folder holds now, even where it gives no map.
            catalogue_ = std::move(scanned);
            ListCatalogue();
        }
        return false;
    }
    if (!sameFolder) {
        // Another folder's maps: nothing of the last one's carries over.
        UseFolder(folder);
        images_.Drop();
        state_.imageShown = false;
        state_.writeEnabled = false;
    }
    catalogue_ = std::move(scanned);
    ListCatalogue();
    // A current map that has left the folder keeps its image and calibration until another
    // map is shown.
    const std::string current = currentMapName_;
    if (catalogue_.FindMapEntry(current) != nullptr) {
        state_.listSelection = current;
        SelectMap(current);
    } else {
        // In a folder just opened, a map is shown all the same: World where it is there.
        std::string preferred(PreferredMapName);
        if (!sameFolder && catalogue_.FindMapEntry(preferred) == nullptr) {
            preferred = catalogue_.Entries().front().name;
        }
        state_.listSelection.reset();
        if (catalogue_.FindMapEntry(preferred) != nullptr) {
            state_.listSelection = preferred;
        }
        SelectMap(preferred);
    }
    return true;
}

void ToolController::ListCatalogue() {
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
    state_.maps = MapList(std::move(list));
}

void ToolController::SelectMap(const std::string& name) {
    const MapEntry* entry = catalogue_.FindMapEntry(name);
    if (entry == nullptr) {
        return;
    }
    // Gone before any warning, so nothing stale is shown while the warning is open.
    images_.Drop();
    state_.imageShown = false;
    state_.mapName = ShownMapName(name);
    state_.written.reset();
    const std::filesystem::path image = mapDirectory_ / PathFromName(entry->imageFileName);
    const auto size = images_.Load(image);
    if (!size) {
        const auto problem = OpenProblem(image);
        prompts_.ShowWarning(texts::MapCaption,
                             ToolText(texts::ImageUnloadable) +
                                 ProblemLine(image, problem ? ToolText::Verbatim(*problem)
                                                            : ToolText(texts::NotAnImage)));
        return;
    }
    if (*size != MapImageSize) {
        images_.Drop();
        prompts_.ShowWarning(
            texts::ImageSizeCaption,
            ToolText(texts::ImageSize) +
                ProblemLine(image, {texts::ImagePixels,
                                    {ToolText::Verbatim(std::to_string(size->width)),
                                     ToolText::Verbatim(std::to_string(size->height))}}));
        return;
    }
    state_.imageShown = true;
    for (TypedPoint& point : state_.points) {
        point.pin.reset();  // pins belong to the map they were put on
    }
    state_.calibration = entry->calibration;
    state_.fileCalibration = entry->calibration;
    state_.history.Reset(state_.calibration);
    currentMapName_ = name;
}

void ToolController::ChooseMap(const std::string& name) {
    if (!SettleUnsavedChange()) {
        return;
    }
    state_.writeEnabled = false;
    if (catalogue_.FindMapEntry(name) != nullptr) {
        state_.listSelection = name;
    }
    SelectMap(name);
}

void ToolController::ChooseColour(std::string_view name) {
    state_.colour = LookUpColour(name);
}

void ToolController::Nudge(NudgeDirection direction, Modifiers held) {
    MapCalibration next = state_.calibration;
    NudgeZeroPoint(next, direction, NudgeStep(held));
    ChangeCalibration(next);
}

void ToolController::BeginDrag(PixelPoint at) {
    drag_ = Drag{at, state_.calibration};
}

void ToolController::DragTo(PixelPoint at) {
    if (!drag_) {
        return;
    }
    MapCalibration& calibration = state_.calibration;
    calibration = drag_->before;
    calibration.LongitudeZeroInPixel =
        Shifted(drag_->before.LongitudeZeroInPixel, drag_->start.x, at.x);
    calibration.LatitudeZeroInPixel =
        Shifted(drag_->before.LatitudeZeroInPixel, drag_->start.y, at.y);
}

void ToolController::EndDrag() {
    if (!drag_) {
        return;
    }
    const MapCalibration moved = state_.calibration;
    state_.calibration = drag_->before;
    drag_.reset();
    if (moved != state_.calibration) {
        ChangeCalibration(moved);
    }
}

void ToolController::HoverAt(std::optional<PixelPoint> at) {
    if (at) {
        state_.notice.reset();
    }
    state_.mouse = at;
    state_.zoomLoupeAt = state_.zoomLoupeHeld ? at : std::nullopt;
}

void ToolController::HoldZoomLoupe() {
    state_.zoomLoupeHeld = true;
    state_.zoomLoupeAt = state_.mouse;
}

void ToolController::ReleaseZoomLoupe() {
    state_.zoomLoupeHeld = false;
    state_.zoomLoupeAt.reset();
}

void ToolController::SetPointText(std::size_t index, std::string longitude, std::string latitude) {
    TypedPoint& point = state_.points.at(index);
    if (point.longitude != longitude || point.latitude != latitude) {
        point = {std::move(longitude), std::move(latitude), false, std::nullopt};
        state_.written.reset();
    }
}

void ToolController::ChooseCity(std::size_t index, std::string_view name) {
    if (const auto city = FindPlace(gazetteer_, name)) {
        SetPointText(index, DegreesText(city->longitude), DegreesText(city->latitude));
    }
}

std::vector<std::string> ToolController::CityCompletions(std::string_view typed,
                                                         std::size_t max) const {
    std::vector<std::string> texts;
    for (const Place& place : CompletePlaces(gazetteer_, typed, max)) {
        texts.push_back(PlaceText(place));
    }
    return texts;
}

void ToolController::ConfirmPointText(std::size_t index, CoordinateField field) {
    TypedPoint& point = state_.points.at(index);
    const std::string& typed =
        field == CoordinateField::Longitude ? point.longitude : point.latitude;
    if (FindPlace(gazetteer_, typed)) {
        ChooseCity(index, std::string(typed));
        return;
    }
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
    prompts_.ShowWarning(OutOfRangeCaption(index), OutOfRangeText);
}

std::optional<GeoPoint> ToolController::DrawnPlace(std::size_t index) const {
    const TypedPoint& point = state_.points.at(index);
    const PointReading reading = ReadTypedPoint(point.longitude, point.latitude).reading;
    if (reading.state != PointState::Valid) {
        return std::nullopt;
    }
    return reading.at;
}

void ToolController::SetLoupesShown(bool shown) {
    state_.loupesShown = shown;
}

void ToolController::SetGraticuleShown(bool shown) {
    state_.graticuleShown = shown;
}

void ToolController::PinPoint(std::size_t index, PixelPoint at) {
    // A pin says where the place is on the image shown: without one there is nowhere.
    if (state_.imageShown && DrawnPlace(index)) {
        state_.points.at(index).pin = at;
        state_.lastPin = index;
        state_.pinMoving = false;
        state_.written.reset();
    }
}

void ToolController::PinPointAtCross(std::size_t index) {
    const auto place = DrawnPlace(index);
    if (!place) {
        return;
    }
    const PixelPoint cross = ProjectPoint(state_.calibration, *place);
    if (cross.x >= 0 && cross.y >= 0 && cross.x < MapImageSize.width &&
        cross.y < MapImageSize.height) {
        PinPoint(index, cross);
    }
}

void ToolController::MoveLastPin(NudgeDirection direction, Modifiers held) {
    if (!state_.lastPin || !state_.points.at(*state_.lastPin).pin) {
        return;
    }
    PixelPoint& pin = *state_.points[*state_.lastPin].pin;
    const std::int32_t step = held.shift ? 10 : 1;
    const auto moved = [step](std::int32_t value, int sign, std::int32_t size) {
        // A pin marks a pixel of the image: it stops at the image's edge.
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{value} + sign * step, 0, size - 1));
    };
    switch (direction) {
        case NudgeDirection::Left:
            pin.x = moved(pin.x, -1, MapImageSize.width);
            break;
        case NudgeDirection::Right:
            pin.x = moved(pin.x, 1, MapImageSize.width);
            break;
        case NudgeDirection::Up:
            pin.y = moved(pin.y, -1, MapImageSize.height);
            break;
        case NudgeDirection::Down:
            pin.y = moved(pin.y, 1, MapImageSize.height);
            break;
    }
    state_.pinMoving = true;
    state_.written.reset();
}

void ToolController::MoveZeroToPin(std::size_t index) {
    const auto place = DrawnPlace(index);
    const auto& pin = state_.points.at(index).pin;
    if (!place || !pin) {
        return;
    }
    const PixelPoint cross = ProjectPoint(state_.calibration, *place);
    constexpr auto kNoPixel = std::numeric_limits<std::int32_t>::min();
    if (cross.x == kNoPixel || cross.y == kNoPixel) {
        return;  // a cross without a pixel has no offset to its pin
    }
    MapCalibration next = state_.calibration;
    next.LongitudeZeroInPixel = Shifted(next.LongitudeZeroInPixel, cross.x, pin->x);
    next.LatitudeZeroInPixel = Shifted(next.LatitudeZeroInPixel, cross.y, pin->y);
    if (next != state_.calibration) {
        ChangeCalibration(next);
    }
}

void ToolController::FitToPins() {
    std::array<Pin, ReferencePointCount> pins;
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const auto place = DrawnPlace(i);
        if (!place || !state_.points[i].pin) {
            return;
        }
        pins[i] = {*place, *state_.points[i].pin};
    }
    const auto fit = maputil::FitToPins(pins[0], pins[1]);
    if (const auto* refusal = std::get_if<PinFitRefusal>(&fit)) {
        prompts_.ShowWarning(texts::PinFitCaption, PinFitRefusalText(*refusal));
        return;
    }
    const MapCalibration next = std::get<PinFit>(fit).calibration;
    if (next != state_.calibration) {
        ChangeCalibration(next);
    }
}

void ToolController::SetCalibration(const MapCalibration& next) {
    if (FormatCalibration(next) != FormatCalibration(state_.calibration)) {
        ChangeCalibration(next);
    }
}

void ToolController::SetRoutesShown(bool shown) {
    state_.routesShown = shown;
}

void ToolController::SetCoastlinesShown(bool shown) {
    state_.coastlinesShown = shown;
}

std::optional<ToolController::CoastlineFitStart> ToolController::StartCoastlineFit() const {
    if (!state_.imageShown) {
        return std::nullopt;
    }
    return CoastlineFitStart{currentMapName_, state_.calibration};
}

void ToolController::ApplyCoastlineFit(const CoastlineFitStart& start,
                                       const CoastlineFitResult& result) {
    if (!state_.imageShown || start.map != currentMapName_) {
        return;
    }
    if (!result.calibration) {
        prompts_.ShowWarning(texts::CoastFitCaption, CoastlineFitRefusalText(result.refusal));
        return;
    }
    if (*result.calibration != state_.calibration) {
        ChangeCalibration(*result.calibration);
    }
    state_.coastlineFit = CoastlineFitReport{*result.calibration, result.quality};
}

void ToolController::Write() {
    WriteCurrentMap();
}

bool ToolController::WriteCurrentMap() {
    const MapEntry* entry = catalogue_.FindMapEntry(currentMapName_);
    if (!state_.imageShown || entry == nullptr) {
        prompts_.ShowWarning(texts::MapCaption, texts::Unwritable);
        return false;
    }
    const std::filesystem::path file = CalibrationFilePath(mapDirectory_, entry->name);
    // Another program may have changed the file since it was read: never overwrite that
    // without asking.
    // The file as read, by identity and bytes: a link planted, or bytes changed even where the
    // four values stayed the same (a comment added), is another program's change.
    const FileChange change = ChangeSinceRead(file, entry->calibrationFile);
    if (change.kind != FileChangeKind::None) {
        const ToolText shown = ToolText::Verbatim(ShownMapName(entry->name));
        const ToolText question =
            change.kind == FileChangeKind::NowALink
                ? ToolText(texts::NowALink, {shown, ToolText::Verbatim(change.linkTarget)})
                : ToolText(texts::ChangedOutside, {shown});
        switch (prompts_.AskAboutOutsideChange(question)) {
            case OutsideChangeAnswer::Overwrite:
                break;
            case OutsideChangeAnswer::LoadFile:
                LoadOutsideChange(entry->name, ReadCalibrationFile(file));
                return false;
            case OutsideChangeAnswer::Cancel:
                return false;
        }
    }
    if (!WriteCalibrationFile(file, state_.calibration)) {
        const int error = errno;
        prompts_.ShowWarning(texts::MapCaption,
                             ToolText(texts::Unwritable) +
                                 ProblemLine(file, ToolText::Verbatim(SystemReason(error))));
        return false;
    }
    catalogue_.RecordWritten(entry->name, state_.calibration);
    // What a refresh would read back, the ratios rounded to four decimals, is what is shown.
    state_.calibration = catalogue_.FindMapEntry(currentMapName_)->calibration;
    state_.fileCalibration = state_.calibration;
    state_.history.ReplaceCurrent(state_.calibration);
    state_.writeEnabled = false;
    state_.written = ShownMapName(entry->name);
    return true;
}

void ToolController::LoadOutsideChange(const std::string& name,
                                       const CalibrationReadResult& onDisk) {
    if (onDisk.outcome != CalibrationReadOutcome::Complete) {
        prompts_.ShowWarning(texts::MapCaption,
                             {texts::FileIncomplete, {ToolText::Verbatim(ShownMapName(name))}});
        return;
    }
    // The file's values become what the map holds, as a refresh would read them; the change
    // they replace stays one undo away.
    catalogue_.RecordWritten(name, onDisk.calibration);
    state_.fileCalibration = onDisk.calibration;
    state_.calibration = onDisk.calibration;
    state_.history.Push(onDisk.calibration);
    state_.writeEnabled = state_.Unsaved();
}

void ToolController::Undo() {
    MoveInHistory(state_.history.Undo());
}

void ToolController::Redo() {
    MoveInHistory(state_.history.Redo());
}

void ToolController::Revert() {
    if (state_.Unsaved()) {
        state_.history.Push(state_.fileCalibration);
        MoveInHistory(state_.fileCalibration);
    }
}

void ToolController::Exit() {
    if (!SettleUnsavedChange()) {
        return;
    }
    images_.Drop();
    state_.imageShown = false;
    prompts_.CloseTool();
}

bool ToolController::SettleUnsavedChange() {
    if (!state_.Unsaved()) {
        return true;
    }
    switch (
        prompts_.Ask({texts::WriteChange, {ToolText::Verbatim(ShownMapName(currentMapName_))}})) {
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
    state_.notice.reset();
    state_.written.reset();
    state_.calibration = next;
    state_.history.Push(next);
    // Without an image on screen the user cannot judge the change, so it is not offered for
    // writing.
    if (state_.imageShown) {
        state_.writeEnabled = true;
    }
}

void ToolController::MoveInHistory(const std::optional<MapCalibration>& step) {
    if (!step) {
        return;
    }
    state_.written.reset();
    state_.calibration = *step;
    state_.writeEnabled = state_.Unsaved();
}

Scene ToolController::CurrentScene() const {
    return BuildScene(state_);
}

ToolText ToolController::MapsNotListedText() const {
    return maputil::MapsNotListedText(catalogue_);
}

}  // namespace maputil
