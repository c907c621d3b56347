/*
 * Turns typed reference coordinates and the sample routes into lines and boxes on a surface.
 * DrawOverlay takes each pair of texts through parsing and a range check; a pair that passes is
 * projected, drawn as a cross and written to the readouts, and one that fails leaves a warning
 * instead. Routes follow once both pairs are dealt with. Nothing is remembered between calls.
 */
#include "geometry/OverlayMarks.h"

#include <algorithm>
#include <limits>

#include "geometry/Projection.h"
#include "mapdata/NumberText.h"

namespace maputil {
namespace {

constexpr std::int32_t kCrossArm = 20;

constexpr std::string_view kRangeText =
    "longitude must be greater than -180.0 and lower than 180.0\n"
    "latitude must be greater than -90.0 and lower than 90.0";

// A pixel of INT32_MIN (a point without a pixel) must not overflow when the marks around it
// are laid out; such marks are far off the image anyway.
std::int32_t Offset(std::int32_t value, std::int32_t by) {
    // Widened to 64 bits before adding: INT32_MIN with -20 stays at INT32_MIN, and with 20 becomes
    // -2147483628.
    const std::int64_t moved = std::int64_t{value} + by;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The right and bottom edges are excluded, so a point at (10, 10) covers columns 9 to 11 and rows
// 8 to 11, reaching one row further up than down.
void DrawEndBox(OverlaySurface& surface, PixelPoint at) {
    surface.DrawRectangle(Offset(at.x, -1), Offset(at.y, -2), Offset(at.x, 2), Offset(at.y, 2));
}

// The cut comes before parsing, so "-109.9128", nine characters long, is read as -109.912.
float ReadDegrees(std::string_view typed) {
    return static_cast<float>(ParseDecimalReal(typed.substr(0, ReferenceTextLimit)));
}

// Refers to the strings in the caller's inputs instead of copying them, so it must not outlive
// them.
struct ReferencePoint {
    const std::string& longitude;
    const std::string& latitude;
    Readout x;
    Readout y;
    std::string_view caption;
};

}  // namespace

void DrawCross(OverlaySurface& surface, const MapCalibration& calibration, GeoPoint point) {
    const PixelPoint at = ProjectPoint(calibration, point.longitude, point.latitude);
    surface.DrawLine({at.x, Offset(at.y, -kCrossArm)}, {at.x, Offset(at.y, kCrossArm)});
    surface.DrawLine({Offset(at.x, -kCrossArm), at.y}, {Offset(at.x, kCrossArm), at.y});
}

void DrawRoute(OverlaySurface& surface, const MapCalibration& calibration, GeoPoint from,
               GeoPoint to) {
    const PixelPoint start = ProjectPoint(calibration, from.longitude, from.latitude);
    const PixelPoint end = ProjectPoint(calibration, to.longitude, to.latitude);
    surface.DrawLine(start, end);
    DrawEndBox(surface, start);
    DrawEndBox(surface, end);
}

OverlayResult DrawOverlay(OverlaySurface& surface, const MapCalibration& calibration,
                          const OverlayInputs& inputs) {
    OverlayResult result;
    const ReferencePoint points[] = {
        {inputs.lon1, inputs.lat1, PX1, PY1, "error longitude1 or latitude1 point"},
        {inputs.lon2, inputs.lat2, PX2, PY2, "error longitude2 or latitude2 point"},
    };
    for (const ReferencePoint& point : points) {
        // A half-typed pair is passed over without a warning, and its two readouts stay empty.
        if (point.longitude.empty() || point.latitude.empty()) {
            continue;
        }
        const GeoPoint at{ReadDegrees(point.longitude), ReadDegrees(point.latitude)};
        // Written so that NaN fails too; the bounds themselves are accepted.
        const bool inRange = at.longitude >= -180.0f && at.longitude <= 180.0f &&
                             at.latitude >= -90.0f && at.latitude <= 90.0f;
        if (!inRange) {
            result.warnings.push_back({std::string(point.caption), std::string(kRangeText)});
            continue;
        }
        DrawCross(surface, calibration, at);
        // Projected from the same values DrawCross used, so the readout names the cross's centre
        // even where that lies off the image.
        const PixelPoint pixel = ProjectPoint(calibration, at.longitude, at.latitude);
        result.readouts[point.x] = std::to_string(pixel.x);
        result.readouts[point.y] = std::to_string(pixel.y);
    }
    if (inputs.showRoutes) {
        for (const SampleRoute& route : SampleRoutes) {
            DrawRoute(surface, calibration, route.from, route.to);
        }
    }
    return result;
}

}  // namespace maputil
