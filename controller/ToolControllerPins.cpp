// The tool controller's pins and fits: places pinned where they lie on the image, the zero
// point moved to a pin, and the calibration fitted to two pins or to the coastlines.
#include <algorithm>
#include <cerrno>
#include <limits>
#include <variant>

#include "controller/CoastlineFitText.h"
#include "controller/MapsNotListedText.h"
#include "controller/ShownMapName.h"
#include "controller/ToolController.h"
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

// ZeroBeyondPixels has no text of its own and takes the general one after the switch. With no
// default case, a compiler can point out a refusal added later but not handled here.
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

}  // namespace

// Needs an image and a point that is drawn, and otherwise does nothing. A pin is no part of the
// calibration, so placing one adds no history step.
void ToolController::PinPoint(std::size_t index, PixelPoint at) {
    // A pin says where the place is on the image shown: without one there is nowhere.
    if (state_.imageShown && DrawnPlace(index)) {
        state_.points.at(index).pin = at;
        // The arrow keys now move this pin, and its loupe shows the cross until they do.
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
    // A cross outside the image has no pixel there to mark, so the point keeps the pin it had, if
    // any.
    if (OnMapImage(cross)) {
        PinPoint(index, cross);
    }
}

void ToolController::MoveLastPin(NudgeDirection direction, Modifiers held) {
    // lastPin can outlast its pin: a new text or another map clears the pin but not the index, so
    // both are checked.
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
            // Pixel rows count downwards from the top, so Up subtracts.
            pin.y = moved(pin.y, -1, MapImageSize.height);
            break;
        case NudgeDirection::Down:
            pin.y = moved(pin.y, 1, MapImageSize.height);
            break;
    }
    state_.pinMoving = true;
    state_.written.reset();
}

// Shifts the zero point by the distance from the cross to the pin and leaves both ratios alone.
// With the cross at x 120, the pin at 150 and the zero at 500, the zero moves to 530 and the cross
// follows by the same 30 pixels.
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
    next.LongitudeZeroInPixel = ShiftedCoordinate(next.LongitudeZeroInPixel, cross.x, pin->x);
    next.LatitudeZeroInPixel = ShiftedCoordinate(next.LatitudeZeroInPixel, cross.y, pin->y);
    // A cross already on its pin adds no history step.
    if (next != state_.calibration) {
        ChangeCalibration(next);
    }
}

// Every reference point must be both drawn and pinned; if one is not, the command ends without a
// warning. Warnings are kept for pins that are complete but cannot be fitted.
void ToolController::FitToPins() {
    std::array<Pin, ReferencePointCount> pins;
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const auto place = DrawnPlace(i);
        if (!place || !state_.points[i].pin) {
            return;
        }
        pins[i] = {*place, *state_.points[i].pin};
    }
    // The namespace is needed: inside this method the plain name would find the method itself, not
    // the function that computes the fit.
    const auto fit = maputil::FitToPins(pins[0], pins[1]);
    if (const auto* refusal = std::get_if<PinFitRefusal>(&fit)) {
        prompts_.ShowWarning(texts::PinFitCaption, PinFitRefusalText(*refusal));
        return;
    }
    // The fit's calibration replaces the current one whole, zero point and ratios together, so a
    // single undo takes it back.
    const MapCalibration next = std::get<PinFit>(fit).calibration;
    if (next != state_.calibration) {
        ChangeCalibration(next);
    }
}

void ToolController::SetCoastlinesShown(bool shown) {
    state_.coastlinesShown = shown;
}

std::optional<ToolController::CoastlineFitStart> ToolController::StartCoastlineFit() const {
    if (!state_.imageShown) {
        return std::nullopt;
    }
    // The map's name and calibration are copied, so later edits do not reach a fit that is still
    // running.
    return CoastlineFitStart{currentMapName_, state_.calibration};
}

void ToolController::ApplyCoastlineFit(const CoastlineFitStart& start,
                                       const CoastlineFitResult& result) {
    // Only the map's name is compared with the start. Calibration edits made while the fit ran do
    // not stop it; the result replaces them as a further step.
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
    // Stored even when the fit confirms the current values and adds no step, so its quality can
    // still be shown. The report carries its own calibration because later edits do not clear it:
    // it counts only while the two match.
    state_.coastlineFit = CoastlineFitReport{*result.calibration, result.quality};
}

}  // namespace maputil
