/*
 * Spreads sample points evenly along the coasts, by length in pixels, and thins such a set
 * further. SampleCoastlines walks the table twice through ForEachSegment: the first walk adds up
 * the length that fixes the spacing, the second places the points. Both walks must pass the same
 * window and density, or the spacing would not suit the segments visited. EverySoMany relies on
 * the samples being in coast order, so that picking by index stays even.
 */
#include "geometry/CoastlineSamples.h"

#include <algorithm>
#include <cmath>

namespace maputil {
namespace {

struct Degrees {
    double lon;
    double lat;
};

Degrees PointOf(std::span<const std::int16_t> line, std::size_t i) {
    constexpr double unit = 1.0 / CoastlineUnitsPerDegree;
    return {line[2 * i] * unit, line[2 * i + 1] * unit};
}

bool Inside(const GeoWindow& w, Degrees p) {
    return p.lon >= w.west && p.lon <= w.east && p.lat >= w.south && p.lat <= w.north;
}

// Calls visit(a, b, pixels) for each segment of the lines that count, in pixels at the
// density's ratios. A line's extent is found on the table's own integers, which is most of
// what this reads.
template <typename Visit>
void ForEachSegment(const CoastlineTable& table, const GeoWindow& window,
                    const SampleDensity& density, Visit visit) {
    constexpr double unit = 1.0 / CoastlineUnitsPerDegree;
    const double rx = std::abs(density.ratioX);
    const double ry = std::abs(density.ratioY);
    for (std::size_t l = 0; l < table.LineCount(); ++l) {
        const auto line = table.Line(l);
        const std::size_t n = line.size() / 2;
        if (n < 2) {
            continue;
        }
        int west = line[0], east = line[0], south = line[1], north = line[1];
        for (std::size_t i = 1; i < n; ++i) {
            const int lon = line[2 * i], lat = line[2 * i + 1];
            west = std::min(west, lon);
            east = std::max(east, lon);
            south = std::min(south, lat);
            north = std::max(north, lat);
        }
        // The larger of the two extents decides, so a long, thin island still counts. The box test
        // drops lines that lie wholly to one side of the window before any point is converted to
        // degrees.
        if (std::max((east - west) * unit * rx, (north - south) * unit * ry) <
                density.smallestPixels ||
            east * unit < window.west || west * unit > window.east || north * unit < window.south ||
            south * unit > window.north) {
            continue;
        }
        Degrees a = PointOf(line, 0);
        bool aInside = Inside(window, a);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Degrees b = PointOf(line, i + 1);
            const bool bInside = Inside(window, b);
            // One end inside is enough, and the segment is then passed whole, so the visitor must
            // test its own points against the window.
            if (aInside || bInside) {
                const double dx = (b.lon - a.lon) * rx;
                const double dy = (b.lat - a.lat) * ry;
                visit(a, b, std::sqrt(dx * dx + dy * dy));
            }
            a = b;
            aInside = bInside;
        }
    }
}

}  // namespace

std::vector<CoastSample> SampleCoastlines(const CoastlineTable& table, const GeoWindow& window,
                                          const SampleDensity& density) {
    double total = 0.0;
    ForEachSegment(table, window, density,
                   [&](Degrees, Degrees, double pixels) { total += pixels; });
    std::vector<CoastSample> samples;
    // Past this check the spacing is above zero, without which the sampling loop below would not
    // end.
    if (total <= 0.0 || density.count <= 0) {
        return samples;
    }
    // A length of 1000 pixels and a count of 200 give a spacing of 5. A length of 300 would give
    // 1.5, so a closest distance of 2 takes over and about 150 points result.
    const double spacing = std::max(density.closestPixels, total / density.count);
    samples.reserve(static_cast<std::size_t>(total / spacing) + 1);
    double next = spacing / 2;  // along the whole length, so that short segments add up
    double walked = 0.0;
    ForEachSegment(table, window, density, [&](Degrees a, Degrees b, double pixels) {
        const double dlon = b.lon - a.lon;
        const double dlat = b.lat - a.lat;
        const double length = std::sqrt(dlon * dlon + dlat * dlat);
        // Both positions run on across segments and lines. With spacing 5 and two segments of 4
        // pixels, the first gets a point at 2.5 and the second one at 7.5, where t is (7.5 - 4) /
        // 4 = 0.875. The length test keeps coinciding points from dividing by zero.
        while (next < walked + pixels && length > 0.0) {
            const double t = (next - walked) / pixels;
            const CoastSample sample{a.lon + t * dlon, a.lat + t * dlat, dlon / length,
                                     dlat / length};
            if (Inside(window, {sample.longitude, sample.latitude})) {
                samples.push_back(sample);
            }
            next += spacing;
        }
        walked += pixels;
    });
    return samples;
}

std::vector<CoastSample> EverySoMany(const std::vector<CoastSample>& samples, std::size_t count) {
    // The division rounds down, so more than `count` can remain: 500 samples for 200 give a stride
    // of 2 and keep 250. A count of zero keeps them all.
    const std::size_t every = std::max<std::size_t>(1, count > 0 ? samples.size() / count : 1);
    std::vector<CoastSample> kept;
    kept.reserve(samples.size() / every + 1);
    for (std::size_t i = every / 2; i < samples.size(); i += every) {
        kept.push_back(samples[i]);
    }
    return kept;
}

}  // namespace maputil
