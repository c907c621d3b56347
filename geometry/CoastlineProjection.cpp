/*
 * Turns the coast table into segments in image pixels, cut to the image's rectangle.
 * ProjectCoastlines scales and shifts each pair of neighbouring points, and Clip then shortens the
 * segment in place or rejects it. The table is only read, so one table serves any number of
 * calibrations.
 */
#include "geometry/CoastlineProjection.h"

#include <algorithm>
#include <utility>

namespace maputil {
namespace {

// Liang and Barsky: the part of the segment within the box, if any.
bool Clip(PixelSegment& s, double width, double height) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const std::pair<double, double> sides[] = {
        {-dx, s.x0}, {dx, width - s.x0}, {-dy, s.y0}, {dy, height - s.y0}};
    // A point at t is within a side when p * t <= q: with negative p the segment enters there,
    // with positive p it leaves. From x -50 to 150 at width 100, t runs from 0.25 to 0.75, leaving
    // x 0 to 100.
    for (const auto& [p, q] : sides) {
        if (p == 0.0) {
            if (q < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    s = {s.x0 + t0 * dx, s.y0 + t0 * dy, s.x0 + t1 * dx, s.y0 + t1 * dy};
    return true;
}

}  // namespace

std::vector<PixelSegment> ProjectCoastlines(const CoastlineTable& table,
                                            const MapCalibration& calibration, int width,
                                            int height) {
    const double unit = 1.0 / CoastlineUnitsPerDegree;
    const double rx = calibration.PixelRatioPerDegreeX * unit;
    const double ry = calibration.PixelRatioPerDegreeY * unit;
    const double zx = calibration.LongitudeZeroInPixel;
    const double zy = calibration.LatitudeZeroInPixel;
    std::vector<PixelSegment> segments;
    for (std::size_t l = 0; l < table.LineCount(); ++l) {
        const auto line = table.Line(l);
        for (std::size_t i = 2; i + 1 < line.size(); i += 2) {
            PixelSegment s{line[i - 2] * rx + zx, zy - line[i - 1] * ry, line[i] * rx + zx,
                           zy - line[i + 1] * ry};
            if (Clip(s, width, height)) {
                segments.push_back(s);
            }
        }
    }
    return segments;
}

}  // namespace maputil
