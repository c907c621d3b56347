#include "controller/SceneBuilder.h"

#include <algorithm>
#include <vector>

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

void AddGraticule(const Graticule& graticule, OverlayMarks& marks) {
    for (const GraticuleLine& line : graticule.lines) {
        if (line.onImage) {
            marks.guides.push_back(
                {line.axis == GraticuleAxis::Parallel, line.pixel,
                 line.style == GraticuleStyle::Major ? GuideStyle::Major : GuideStyle::Minor,
                 line.label});
        }
    }
}

// The label takes a corner that no loupe holds.
MapCorner CornerFreeOfLoupes(MapCorner preferred, const std::vector<Loupe>& loupes) {
    const auto holds = [&](MapCorner corner) {
        const bool left = corner == MapCorner::TopLeft || corner == MapCorner::BottomLeft;
        const bool top = corner == MapCorner::TopLeft || corner == MapCorner::TopRight;
        return std::any_of(loupes.begin(), loupes.end(), [&](const Loupe& loupe) {
            return (loupe.target.left < MapImageSize.width / 2) == left &&
                   (loupe.target.top < MapImageSize.height / 2) == top;
        });
    };
    for (const MapCorner corner : {preferred, MapCorner::BottomLeft, MapCorner::BottomRight,
                                   MapCorner::TopLeft, MapCorner::TopRight}) {
        if (!holds(corner)) {
            return corner;
        }
    }
    return preferred;
}

}  // namespace

Scene BuildScene(const ToolState& state) {
    Scene scene;
    const bool unsaved = state.Unsaved();
    scene.caption = unsaved ? state.caption + " *" : state.caption;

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
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const TypedPoint& typed = state.points[i];
        PointScene& point = scene.points[i];
        point.longitudeText = typed.longitude;
        point.latitudeText = typed.latitude;
        const TypedPointReading reading = ReadTypedPoint(typed.longitude, typed.latitude);
        point.longitudeProblem = reading.longitudeProblem;
        point.latitudeProblem = reading.latitudeProblem;
        if (reading.reading.state != PointState::Valid) {
            continue;
        }
        const PixelPoint pixel = ProjectPoint(calibration, reading.reading.at);
        AddCross(scene.marks, pixel);
        point.cross = pixel;
        // The pin the keys move is what its loupe shows.
        const bool pinInLoupe = state.pinMoving && state.lastPin == i && typed.pin;
        crosses.push_back(pinInLoupe ? *typed.pin : pixel);
        point.readoutX = std::to_string(pixel.x);
        point.readoutY = std::to_string(pixel.y);
        point.pin = typed.pin;
        scene.canPin[i] = state.imageShown;
        if (typed.pin) {
            scene.marks.rings.push_back({*typed.pin, kPinRing});
            if (*typed.pin != pixel) {
                scene.marks.lines.push_back({*typed.pin, pixel});
            }
            scene.canMoveToPin[i] = *typed.pin != pixel;
            pins.push_back({reading.reading.at, *typed.pin});
        }
    }
    scene.canFit = pins.size() == ReferencePointCount;
    if (state.routesShown) {
        for (const SampleRoute& route : SampleRoutes) {
            AddRoute(scene.marks, ProjectPoint(calibration, route.from),
                     ProjectPoint(calibration, route.to));
        }
    }
    scene.label = LabelFor(calibration, state.mouse);
    const LeftoverError leftover =
        pins.empty() ? LeftoverError{} : MeasureLeftoverError(calibration, pins);
    if (!state.mouse && state.written) {
        scene.label.text = Filled(texts::LabelWritten, {*state.written});
    } else if (!state.mouse && !pins.empty()) {
        scene.label.text = LeftoverErrorText(leftover);
    } else if (!state.mouse && state.graticuleShown) {
        scene.label.text += "   " + MeridianMissText(graticule.missAtWest, graticule.missAtEast);
    }
    scene.loupesShown = state.loupesShown;
    scene.graticuleShown = state.graticuleShown;
    if (state.loupesShown) {
        scene.loupes = LayOutLoupes(crosses);
        scene.label.corner = CornerFreeOfLoupes(scene.label.corner, scene.loupes);
    }

    scene.writeEnabled = state.writeEnabled;
    scene.unsaved = unsaved;
    scene.canUndo = state.history.CanUndo();
    scene.canRedo = state.history.CanRedo();
    scene.canRevert = unsaved;
    scene.mapDescription = MapDescription(state.mapName, scene, leftover);
    return scene;
}

}  // namespace maputil
