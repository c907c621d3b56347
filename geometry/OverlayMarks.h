#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/OverlaySurface.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

struct GeoPoint {
    float longitude = 0.0f;
    float latitude = 0.0f;
};

struct SampleRoute {
    std::string_view fromCity;
    GeoPoint from;
    std::string_view toCity;
    GeoPoint to;
};

// Straight segments between world cities, in drawing order: nine of them, whatever the
// routes check box's label promises.
inline constexpr std::array<SampleRoute, 9> SampleRoutes = {{
    {"san luca", {-109.9128f, 22.8848f}, "new-york", {-73.9621f, 40.7702f}},
    {"rome", {12.5054f, 41.8901f}, "new-york", {-73.9621f, 40.7702f}},
    {"rome", {12.5054f, 41.8901f}, "cap town", {18.4451f, -33.9534f}},
    {"rome", {12.5054f, 41.8901f}, "london", {-0.1264f, 51.5086f}},
    {"geneva", {6.1399f, 46.2036f}, "london", {-0.1264f, 51.5086f}},
    {"rome", {12.5054f, 41.8901f}, "tokyo", {139.7508f, 35.664f}},
    {"rome", {12.5054f, 41.8901f}, "reykjavik", {-21.9108f, 64.1327f}},
    {"london", {-0.1264f, 51.5086f}, "reykjavik", {-21.9108f, 64.1327f}},
    {"london", {-0.1264f, 51.5086f}, "new-york", {-73.9621f, 40.7702f}},
}};

// A cross of two 40-pixel arms centred on the point's pixel.
void DrawCross(OverlaySurface& surface, const MapCalibration& calibration, GeoPoint point);

// A straight line between the two pixels, with a 3 x 4 pixel box on each end.
void DrawRoute(OverlaySurface& surface, const MapCalibration& calibration, GeoPoint from,
               GeoPoint to);

// Only the first ReferenceTextLimit characters of each typed text are read.
inline constexpr std::size_t ReferenceTextLimit = 8;

struct OverlayInputs {
    std::string lon1, lat1, lon2, lat2;  // as typed into the window
    bool showRoutes = false;
};

struct OverlayWarning {
    std::string caption;
    std::string text;

    friend bool operator==(const OverlayWarning&, const OverlayWarning&) = default;
};

enum Readout { PX1, PY1, PX2, PY2, ReadoutCount };

struct OverlayResult {
    // The pixel of each drawn reference point, "%i"; empty for a point not drawn.
    std::array<std::string, ReadoutCount> readouts;
    // For each point out of range, in order; the caller shows them once drawing is done.
    std::vector<OverlayWarning> warnings;
};

// The reference points (each drawn when both its texts are non-empty and it lies within
// -180..180 and -90..90, bounds included) and, if asked for, the sample routes.
OverlayResult DrawOverlay(OverlaySurface& surface, const MapCalibration& calibration,
                          const OverlayInputs& inputs);

}  // namespace maputil
