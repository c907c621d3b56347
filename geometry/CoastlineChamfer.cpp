/*
 * Turns an edge map into a grid of packed counts and distances, then walks a calibration downhill
 * on it. The grid is only read once built, so one grid can serve many descents. Each trial
 * calibration projects the samples onto the grid and averages the distances they meet. A trial
 * replaces the current calibration only when its average is strictly lower, so ties cause no
 * wandering.
 */
#include "geometry/CoastlineChamfer.h"

#include <algorithm>
#include <array>

namespace maputil {

ChamferMap MakeChamferMap(const EdgeMap& edges, float cap) {
    ChamferMap map{edges.width, edges.height, cap, {}};
    const int pw = edges.width + 2;
    map.packed.assign(static_cast<std::size_t>(pw) * (edges.height + 2), 0);
    for (int y = 0; y < edges.height; ++y) {
        const float* d = edges.distance.data() + static_cast<std::size_t>(y) * edges.width;
        std::uint32_t* out = map.packed.data() + static_cast<std::size_t>(y + 1) * pw + 1;
        for (int x = 0; x < edges.width; ++x) {
            // Adding 0.5 makes the cast round to the nearest unit: 2.5 pixels become 80, stored as
            // 1048576 + 80.
            out[x] = (1u << ChamferMap::CountShift) +
                     static_cast<std::uint32_t>(std::min(cap, d[x]) * ChamferMap::Units + 0.5f);
        }
    }
    return map;
}

namespace {

// The samples' degrees in float, as the chamfer sums read them.
struct Degrees {
    std::vector<float> lon, lat;
};

// The mean over the samples on the image of their distance to an edge, truncated at tau;
// tau itself when too few fall on the image.
double Chamfer(const ChamferMap& map, const Degrees& d, const FitParameters& p, float tau) {
    const std::uint32_t most = static_cast<std::uint32_t>(tau * ChamferMap::Units + 0.5f);
    const int pw = map.width + 2;
    // Shifted by the border, and clamped onto it beyond the image.
    const float right = static_cast<float>(map.width + 1);
    const float bottom = static_cast<float>(map.height + 1);
    const float rx = static_cast<float>(p.rx), ry = static_cast<float>(p.ry);
    const float zx = static_cast<float>(p.zx + 1), zy = static_cast<float>(p.zy + 1);
    std::uint32_t count = 0, sum = 0;
    for (std::size_t i = 0; i < d.lon.size(); ++i) {
        // Clamping before the cast keeps the index inside the map however far off a sample lands:
        // x = -0.3 is shifted to 0.7 and reads border column 0.
        const float x = std::clamp(d.lon[i] * rx + zx, 0.0f, right);
        const float y = std::clamp(zy - d.lat[i] * ry, 0.0f, bottom);
        const std::uint32_t v =
            map.packed[static_cast<std::size_t>(static_cast<int>(y) * pw + static_cast<int>(x))];
        count += v >> ChamferMap::CountShift;
        // Tau can be below the map's cap: at tau 3, a stored 320 counts as 96.
        sum += std::min(v & ChamferMap::DistanceMask, most);
    }
    // No mean can exceed tau, so a trial that pushes the coast off the image cannot win on a
    // handful of samples.
    return count >= 20 ? sum / (ChamferMap::Units * static_cast<double>(count)) : tau;
}

// The ratio changed by the factor, the zero point moved so that the image's centre stays put.
FitParameters ScaledX(FitParameters p, double factor, double centre) {
    // With centre 100, zx 40 and rx 2 this is 30; a factor of 1.5 gives rx 3 and zx 10, and 30 * 3
    // + 10 is 100 again.
    const double degrees = (centre - p.zx) / p.rx;
    p.rx *= factor;
    p.zx = centre - degrees * p.rx;
    return p;
}

FitParameters ScaledY(FitParameters p, double factor, double centre) {
    const double degrees = (p.zy - centre) / p.ry;
    p.ry *= factor;
    p.zy = centre + degrees * p.ry;
    return p;
}

}  // namespace

FitParameters ChamferDescent(const ChamferMap& map, const std::vector<CoastSample>& samples,
                             FitParameters p) {
    Degrees d;
    d.lon.reserve(samples.size());
    d.lat.reserve(samples.size());
    for (const CoastSample& s : samples) {
        d.lon.push_back(static_cast<float>(s.longitude));
        d.lat.push_back(static_cast<float>(s.latitude));
    }
    const double cx = map.width / 2.0, cy = map.height / 2.0;
    for (const double step : {6.0, 3.0, 1.5}) {
        const float tau = std::min(map.cap, static_cast<float>(2 * step));
        // Scored anew at each step, since costs under different truncations do not compare.
        double cost = Chamfer(map, d, p, tau);
        // Scaling then moves the image's border about as far as a shift does: at width 800, step 6
        // gives 1.015, and 400 becomes 406.
        const double fx = step / cx, fy = step / cy;
        for (int pass = 0; pass < 12; ++pass) {
            const std::array<FitParameters, 8> moves = {
                FitParameters{p.zx + step, p.zy, p.rx, p.ry},
                FitParameters{p.zx - step, p.zy, p.rx, p.ry},
                FitParameters{p.zx, p.zy + step, p.rx, p.ry},
                FitParameters{p.zx, p.zy - step, p.rx, p.ry},
                ScaledX(p, 1 + fx, cx),
                ScaledX(p, 1 / (1 + fx), cx),
                ScaledY(p, 1 + fy, cy),
                ScaledY(p, 1 / (1 + fy), cy),
            };
            bool moved = false;
            for (const FitParameters& m : moves) {
                const double c = Chamfer(map, d, m, tau);
                if (c < cost) {
                    cost = c;
                    // The moves were all built from the pass's starting point, so a later winner
                    // replaces an earlier one and the two do not add up.
                    p = m;
                    moved = true;
                }
            }
            if (!moved) {
                break;
            }
        }
    }
    return p;
}

}  // namespace maputil
