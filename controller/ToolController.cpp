/*
 * Turns the user's commands into changes of one shared state, from which CurrentScene builds what
 * the window shows. Calibration edits end in ChangeCalibration, which records a history step,
 * while Undo, Redo and Revert go through MoveInHistory, which only shows a step the history
 * already holds. A drag previews its movement in the state and records it when it ends. Typed
 * points change their text through SetPointText, so a new text drops the pin and the warning that
 * belonged to the old one.
 */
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

// The prompts, the images and the gazetteer are held by reference, so they must outlive the
// controller. Start has to run before Open, which scans the folder that Start stored.
ToolController::ToolController(ToolPrompts& prompts, MapImageSource& images, std::string caption,
                               const Gazetteer& gazetteer)
    : prompts_(prompts), images_(images), gazetteer_(gazetteer) {
    state_.caption = std::move(caption);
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

// Each move is worked out from the calibration at the drag's start, not from the last move, so
// nothing adds up: with the zero at 500 and the button pressed at x 100, moves to 130 and then 120
// give 530 and then 520. Nothing reaches the history yet.
void ToolController::DragTo(PixelPoint at) {
    if (!drag_) {
        return;
    }
    MapCalibration& calibration = state_.calibration;
    calibration = drag_->before;
    calibration.LongitudeZeroInPixel =
        ShiftedCoordinate(drag_->before.LongitudeZeroInPixel, drag_->start.x, at.x);
    calibration.LatitudeZeroInPixel =
        ShiftedCoordinate(drag_->before.LatitudeZeroInPixel, drag_->start.y, at.y);
}

void ToolController::EndDrag() {
    if (!drag_) {
        return;
    }
    const MapCalibration moved = state_.calibration;
    // The calibration from before the drag is put back first, so that ChangeCalibration takes the
    // whole drag as one step. A drag that ends where it began leaves no step at all.
    state_.calibration = drag_->before;
    drag_.reset();
    if (moved != state_.calibration) {
        ChangeCalibration(moved);
    }
}

// The notice goes once the mouse is over the map, but stays when the mouse leaves it. The loupe
// follows the mouse only while it is held, and vanishes with it when the mouse leaves.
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
    // An index outside the points throws std::out_of_range.
    TypedPoint& point = state_.points.at(index);
    if (point.longitude != longitude || point.latitude != latitude) {
        // A new text may name another place, so the pin is dropped and the point may warn again.
        // An unchanged text keeps both, so confirming a field twice costs nothing.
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

// Tries the text as a city first, then as coordinates in another notation, and checks the range
// last, on whatever text the conversion left. A city returns early, without the range check.
void ToolController::ConfirmPointText(std::size_t index, CoordinateField field) {
    TypedPoint& point = state_.points.at(index);
    const std::string& typed =
        field == CoordinateField::Longitude ? point.longitude : point.latitude;
    if (FindPlace(gazetteer_, typed)) {
        // The name is copied because typed refers to the very field that SetPointText overwrites.
        ChooseCity(index, std::string(typed));
        return;
    }
    if (!typed.empty() && !IsPlainDecimal(typed)) {
        const auto parsed = ReadCoordinateText(typed, field);
        if (const auto* values = std::get_if<ParsedCoordinates>(&parsed)) {
            // The decimal spelling of the place already drawn is the same place: its pin stays.
            const auto place = DrawnPlace(index);
            // The pin is saved here because SetPointText clears it whenever the spelling changes.
            const auto pin = point.pin;
            // A reading that gives only one coordinate leaves the other field's text as it was.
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
    // Set before the box opens, so that a second confirmation arriving while it is open, as when
    // the focus leaves the field, does not warn again.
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

void ToolController::SetCalibration(const MapCalibration& next) {
    // Values that would write the same file are no change.
    if (FormatCalibration(next) != FormatCalibration(state_.calibration)) {
        ChangeCalibration(next);
    }
}

void ToolController::SetRoutesShown(bool shown) {
    state_.routesShown = shown;
}

void ToolController::Undo() {
    MoveInHistory(state_.history.Undo());
}

void ToolController::Redo() {
    MoveInHistory(state_.history.Redo());
}

// The file's values are pushed as a new step, so the discarded change can still be undone.
// MoveInHistory then shows them, because ChangeCalibration would enable writing for values the
// file already holds.
void ToolController::Revert() {
    if (state_.Unsaved()) {
        state_.history.Push(state_.fileCalibration);
        MoveInHistory(state_.fileCalibration);
    }
}

void ToolController::Exit() {
    // Settled while the image is still shown, since without it nothing counts as unsaved. Cancel
    // or a failed write keeps the tool open.
    if (!SettleUnsavedChange()) {
        return;
    }
    images_.Drop();
    state_.imageShown = false;
    prompts_.CloseTool();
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

// An empty step leaves everything as it was. Nothing is pushed here, since the history has already
// moved.
void ToolController::MoveInHistory(const std::optional<MapCalibration>& step) {
    if (!step) {
        return;
    }
    state_.written.reset();
    state_.calibration = *step;
    // Compared with the file instead of simply enabled: stepping back to the file's values leaves
    // nothing to write, while undoing past a write makes writing possible again.
    state_.writeEnabled = state_.Unsaved();
}

Scene ToolController::CurrentScene() const {
    return BuildScene(state_);
}

}  // namespace maputil
