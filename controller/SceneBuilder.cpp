/*
 * Derives a whole Scene from the tool's state, without changing that state. BuildScene projects
 * the reference points, collecting marks, pins and loupe centres in one pass, then builds the
 * label from those results, then lays out the loupes and moves the label out of their way. The
 * order matters: later steps read what earlier ones put in the scene, and later label texts add to
 * or replace earlier ones.
 */
#include "controller/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "controller/CoastlineFitText.h"
#include "controller/CoastlinePixels.h"
#include "controller/MapDescription.h"
#include "controller/TypedPointReading.h"
#include "geometry/Graticule.h"
#include "geometry/PinFit.h"
#include "geometry/Projection.h"
#include "geometry/SampleRoutes.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

constexpr std::int32_t kPinRing = 4;

// Between the parts of the label.
const ToolText kGap = ToolText::Verbatim("   ");

// The degrees as GraticuleLabel spells them, in patterns the window translates.
ToolText GuideLabel(const GraticuleLine& line) {
    const ToolText number = ToolText::Verbatim(std::to_string(std::abs(line.degrees)));
    const bool meridian = line.axis == GraticuleAxis::Meridian;
    // Zero lies on neither side, and the meridians of -180 and 180 are the same line, so these
    // show the bare number. A parallel at 90 still says north or south.
    if (line.degrees == 0 || (meridian && std::abs(line.degrees) == 180)) {
        return {texts::DegreesPlain, {number}};
    }
    if (meridian) {
        return {line.degrees > 0 ? texts::DegreesEast : texts::DegreesWest, {number}};
    }
    return {line.degrees > 0 ? texts::DegreesNorth : texts::DegreesSouth, {number}};
}

void AddGraticule(const Graticule& graticule, OverlayMarks& marks) {
    for (const GraticuleLine& line : graticule.lines) {
        if (line.onImage) {
            marks.guides.push_back(
                {line.axis == GraticuleAxis::Parallel, line.pixel,
                 line.style == GraticuleStyle::Major ? GuideStyle::Major : GuideStyle::Minor,
                 GuideLabel(line)});
        }
    }
}

// The label takes a corner that no loupe holds.
MapCorner CornerFreeOfLoupes(MapCorner preferred, const std::vector<Loupe>& loupes) {
    // A loupe holds the quarter of the map in which its target's top-left corner lies, even if the
    // rest of it reaches into another quarter.
    const auto holds = [&](MapCorner corner) {
        const bool left = corner == MapCorner::TopLeft || corner == MapCorner::BottomLeft;
        const bool top = corner == MapCorner::TopLeft || corner == MapCorner::TopRight;
        return std::any_of(loupes.begin(), loupes.end(), [&](const Loupe& loupe) {
            return (loupe.target.left < MapImageSize.width / 2) == left &&
                   (loupe.target.top < MapImageSize.height / 2) == top;
        });
    };
    // The preferred corner is tried first, so the label moves only when a loupe is in its way.
    // With all four corners held it stays where it was.
    for (const MapCorner corner : {preferred, MapCorner::BottomLeft, MapCorner::BottomRight,
                                   MapCorner::TopLeft, MapCorner::TopRight}) {
        if (!holds(corner)) {
            return corner;
        }
    }
    return preferred;
}

// The edges' figures say how far the world's edges miss the map's: meaningless on a map that
// shows a part of the world. A world map's columns cover (nearly) 360 degrees.
bool SpansTheWorld(const MapCalibration& calibration) {
    constexpr double kWorldDegrees = 350.0;
    const double ratio = calibration.PixelRatioPerDegreeX;
    // Width divided by pixels per degree is the number of degrees the image covers: at a ratio of
    // 2, 700 columns make exactly 350 and pass. Testing the ratio first keeps a zero out of the
    // division and refuses a mirrored map.
    return ratio > 0.0 && MapImageSize.width / ratio >= kWorldDegrees;
}

std::optional<std::int32_t> RowMiss(const MapCalibration& calibration, float latitude,
                                    std::int32_t edge) {
    const std::int32_t row = ProjectPoint(calibration, 0.0f, latitude).y;
    // The lowest 32-bit value stands for a point without a pixel, so it must become "no value"
    // before the subtraction turns it into an ordinary looking distance.
    if (row == std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    // The difference is taken in 64 bits and then clamped, because a row far off the image minus
    // the edge may not fit in 32 bits. Row 3 against edge 0 gives 3, below the top edge; a
    // negative result lies above the edge.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{row} - edge, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Scene BuildScene(const ToolState& state) {
    Scene scene;
    // Read once, so that the star in the caption, the unsaved flag and the revert command agree.
    const bool unsaved = state.Unsaved();
    scene.caption = state.folder.empty()
                        ? state.caption
                        : Filled(texts::CaptionWithFolder, {state.caption, state.folder});
    if (unsaved) {
        scene.caption += " *";
    }

    scene.maps = state.maps;
    scene.selectedMap = state.listSelection;
    scene.colourName = std::string(state.colour.name);
    scene.colour = state.colour.colour;
    scene.routesShown = state.routesShown;
    scene.imageShown = state.imageShown;
    scene.calibration = state.calibration;
    const MapCalibration& calibration = state.calibration;

    // Empty while it is not shown.
    const Graticule graticule = state.graticuleShown ? GraticuleFor(calibration) : Graticule{};
    AddGraticule(graticule, scene.marks);
    std::vector<PixelPoint> crosses;
    std::vector<Pin> pins;
    std::vector<std::size_t> pinNumbers;
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const TypedPoint& typed = state.points[i];
        PointScene& point = scene.points[i];
        point.longitudeText = typed.longitude;
        point.latitudeText = typed.latitude;
        const TypedPointReading reading = ReadTypedPoint(typed.longitude, typed.latitude);
        point.longitudeProblem = reading.longitudeProblem;
        point.latitudeProblem = reading.latitudeProblem;
        // A point that is empty, unreadable or out of range keeps its texts and problems but gets
        // no cross, pin or permission. Its pin is left out of the scene even if the state holds
        // one.
        if (reading.reading.state != PointState::Valid) {
            continue;
        }
        const PixelPoint pixel = ProjectPoint(calibration, reading.reading.at);
        AddCross(scene.marks, pixel);
        for (const MarkBox& arm : CrossArms(pixel)) {
            scene.keepClear.push_back(arm);
        }
        point.cross = pixel;
        // The pin the keys move is what its loupe shows.
        const bool pinInLoupe = state.pinMoving && state.lastPin == i && typed.pin;
        // These are the loupe centres, not always crosses: for the pin being moved, the pin's own
        // pixel takes the place of the cross.
        crosses.push_back(pinInLoupe ? *typed.pin : pixel);
        point.readoutX = std::to_string(pixel.x);
        point.readoutY = std::to_string(pixel.y);
        point.pin = typed.pin;
        scene.canPin[i] = state.imageShown;
        // A valid place can still project outside the image, so being allowed to pin it does not
        // mean a pin can go at its cross.
        scene.canPinAtCross[i] = state.imageShown && OnMapImage(pixel);
        if (typed.pin) {
            scene.marks.rings.push_back({*typed.pin, kPinRing});
            // A pin already on its cross needs no joining line, and moving the point to it would
            // change nothing.
            if (*typed.pin != pixel) {
                scene.marks.lines.push_back({*typed.pin, pixel});
            }
            scene.canMoveToPin[i] = *typed.pin != pixel;
            // Both lists grow together, so the number at an index belongs to the pin there, even
            // when the first point has none.
            pins.push_back({reading.reading.at, *typed.pin});
            pinNumbers.push_back(i + 1);
        }
    }
    // Only pins of valid points were collected, so two pins in the state are not enough if one of
    // the texts cannot be used.
    scene.canFit = pins.size() == ReferencePointCount;
    if (state.routesShown) {
        for (const SampleRoute& route : SampleRoutes) {
            AddRoute(scene.marks, ProjectPoint(calibration, route.from),
                     ProjectPoint(calibration, route.to));
        }
    }
    scene.label = LabelFor(calibration, state.mouse);
    // Measured even when the label will not show it, because the map description below takes it
    // too. Without pins there is nothing to measure, and an empty result is passed on.
    const LeftoverError leftover =
        pins.empty() ? LeftoverError{} : MeasureLeftoverError(calibration, pins);
    // The mouse readout wins over all of these. Otherwise the written message replaces the base
    // text, and failing that the pins' errors or the edge misses are added to it, pins first.
    if (!state.mouse && state.written) {
        scene.label.text = ToolText(texts::LabelWritten, {ToolText::Verbatim(*state.written)});
    } else if (!state.mouse && !pins.empty()) {
        scene.label.text += kGap + LeftoverErrorText(leftover, pinNumbers);
    } else if (!state.mouse && state.graticuleShown && SpansTheWorld(calibration)) {
        scene.label.text += kGap + MeridianMissText(graticule.missAtWest, graticule.missAtEast) +
                            kGap +
                            ParallelMissText(RowMiss(calibration, 90.0f, 0),
                                             RowMiss(calibration, -90.0f, MapImageSize.height - 1));
    }
    // The fit's figures hold only for the calibration they were measured with, so any later change
    // to it drops them from the label.
    if (!state.mouse && state.coastlineFit && state.coastlineFit->calibration == calibration) {
        scene.label.text +=
            kGap + CoastlineFitFigures(texts::LabelCoastFit, state.coastlineFit->quality);
    }
    scene.coastlinesShown = state.coastlinesShown;
    if (state.coastlinesShown) {
        scene.coastline = CoastlinePixels(calibration);
        scene.coastlineColour = ContrastingColour(state.colour.colour);
    }
    scene.canFitCoastlines = state.imageShown;
    // This comes after every other label text because it replaces them all, the coastline figures
    // included; only the mouse readout stands against it.
    if (!state.mouse && state.notice) {
        scene.label.text = *state.notice;
    }
    scene.loupesShown = state.loupesShown;
    scene.graticuleShown = state.graticuleShown;
    if (state.loupesShown) {
        scene.loupes = LayOutLoupes(crosses);
        // Needs both the corner LabelFor chose and the finished loupe layout, so it cannot move
        // up.
        scene.label.corner = CornerFreeOfLoupes(scene.label.corner, scene.loupes);
    }
    // The label already keeps away from the mouse, and so from the loupe under it.
    if (state.zoomLoupeAt) {
        scene.loupes.push_back(LoupeUnder(*state.zoomLoupeAt));
    }

    scene.writeEnabled = state.writeEnabled;
    scene.unsaved = unsaved;
    scene.canUndo = state.history.CanUndo();
    scene.canRedo = state.history.CanRedo();
    scene.canRevert = unsaved;
    // Must stay last, since it is given the scene itself and describes what has been filled in by
    // then.
    scene.mapDescription = MapDescription(state.mapName, scene, leftover);
    return scene;
}

}  // namespace maputil
