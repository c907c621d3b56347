#include "geometry/CoastlineAlignment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace maputil {
namespace {

struct Projected {
    double x, y;    // pixels
    double nx, ny;  // the coast's unit normal in pixels
};

Projected Project(const CoastSample& s, const FitParameters& p) {
    const double tx = s.alongLongitude * p.rx;
    const double ty = -s.alongLatitude * p.ry;
    const double length = std::sqrt(tx * tx + ty * ty);
    const double nx = length > 0 ? -ty / length : 0.0;
    const double ny = length > 0 ? tx / length : 1.0;
    return {s.longitude * p.rx + p.zx, p.zy - s.latitude * p.ry, nx, ny};
}

bool OnImage(const EdgeMap& edges, double x, double y) {
    return x >= 0 && y >= 0 && x < edges.width && y < edges.height;
}

struct Found {
    double offset;  // along the normal, in pixels
    float strength;
};

// The strongest edge along the normal within the radius, to a fraction of a pixel; none when
// the strength still rises at the end of the search (the edge lies beyond it). The steps are
// walked in float from the first one: this runs for every sample of every round.
std::optional<Found> EdgeAlong(const EdgeMap& edges, const Projected& q, double radius) {
    constexpr float step = 0.5f;
    const int reach = static_cast<int>(radius / step);
    std::array<float, 64> values;  // only the first n are written and read
    const int n = std::min(2 * reach + 1, static_cast<int>(values.size()));
    const float sx = static_cast<float>(q.nx) * step, sy = static_cast<float>(q.ny) * step;
    // In the strength map's own coordinates, whose pixel centres are whole numbers.
    float fx = static_cast<float>(q.x) - 0.5f - static_cast<float>(reach) * sx;
    float fy = static_cast<float>(q.y) - 0.5f - static_cast<float>(reach) * sy;
    const float right = static_cast<float>(edges.width - 1);
    const float bottom = static_cast<float>(edges.height - 1);
    const float* strength = edges.strength.data();
    const std::size_t w = static_cast<std::size_t>(edges.width);
    const auto at = [&](float x, float y) {
        const int x0 = static_cast<int>(x);
        const int y0 = static_cast<int>(y);
        const float ax = x - static_cast<float>(x0);
        const float ay = y - static_cast<float>(y0);
        const float* p = strength + static_cast<std::size_t>(y0) * w + x0;
        const float top = p[0] + (p[1] - p[0]) * ax;
        const float low = p[w] + (p[w + 1] - p[w]) * ax;
        return top + (low - top) * ay;
    };
    // The steps lie between the first and the last, whatever the rounding of the walk: when
    // both ends are well inside the centres, so is every step, and none needs its own test.
    constexpr float margin = 1e-2f;
    const float lastX = fx + static_cast<float>(n - 1) * sx;
    const float lastY = fy + static_cast<float>(n - 1) * sy;
    const bool inside = std::min(fx, lastX) >= margin && std::max(fx, lastX) < right - margin &&
                        std::min(fy, lastY) >= margin && std::max(fy, lastY) < bottom - margin;
    int best = 0;
    float most = -std::numeric_limits<float>::infinity();
    for (int k = 0; k < n; ++k, fx += sx, fy += sy) {
        float v = 0.0f;
        if (inside || (fx >= 0.0f && fy >= 0.0f && fx < right && fy < bottom)) {
            v = at(fx, fy);
        }
        values[k] = v;
        if (v > most) {
            most = v;
            best = k;
        }
    }
    if (best == 0 || best == n - 1 || values[best] <= 0.0f) {
        return std::nullopt;
    }
    const double a = values[best - 1], b = values[best], c = values[best + 1];
    const double curve = a - 2 * b + c;
    const double shift = curve < 0 ? 0.5 * (a - c) / curve : 0.0;
    return Found{((best - reach) + std::clamp(shift, -0.5, 0.5)) * step, values[best]};
}

// Solves (A + damping) x = b by Gaussian elimination with partial pivoting; false when singular.
template <std::size_t N>
bool Solve(std::array<std::array<double, N>, N> a, std::array<double, N> b,
           std::array<double, N>& x) {
    for (std::size_t i = 0; i < N; ++i) {
        a[i][i] += 1e-9 * (1.0 + a[i][i]);
    }
    for (std::size_t col = 0; col < N; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < N; ++r) {
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) {
                pivot = r;
            }
        }
        if (!(std::abs(a[pivot][col]) > 1e-12)) {
            return false;
        }
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t r = col + 1; r < N; ++r) {
            const double f = a[r][col] / a[col][col];
            for (std::size_t c = col; c < N; ++c) {
                a[r][c] -= f * a[col][c];
            }
            b[r] -= f * b[col];
        }
    }
    for (std::size_t i = N; i-- > 0;) {
        double s = b[i];
        for (std::size_t c = i + 1; c < N; ++c) {
            s -= a[i][c] * x[c];
        }
        x[i] = s / a[i][i];
    }
    return std::ranges::all_of(x, [](double v) { return std::isfinite(v); });
}

// Least-squares rounds on the offsets to the edges. Jacobian(sample, projected) gives each
// equation's row over the N unknowns; Apply adds the solution to the parameters. The ratios'
// columns are in hundredths of a degree's effect, which keeps the system well scaled.
template <std::size_t N, typename Row, typename Apply>
FitParameters Align(const EdgeMap& edges, const std::vector<CoastSample>& samples, FitParameters p,
                    std::span<const double> radii, Row row, Apply apply) {
    for (const double radius : radii) {
        std::array<std::array<double, N>, N> a{};
        std::array<double, N> b{};
        int equations = 0;
        for (const CoastSample& s : samples) {
            const Projected q = Project(s, p);
            if (!OnImage(edges, q.x, q.y)) {
                continue;
            }
            const auto found = EdgeAlong(edges, q, radius);
            if (!found || found->strength < 0.5f * edges.threshold) {
                continue;
            }
            const double r = found->offset / radius;
            const double weight = (1 - r * r) * (1 - r * r);
            const std::array<double, N> j = row(s, q);
            for (std::size_t i = 0; i < N; ++i) {
                for (std::size_t k = 0; k < N; ++k) {
                    a[i][k] += weight * j[i] * j[k];
                }
                b[i] += weight * j[i] * found->offset;
            }
            ++equations;
        }
        std::array<double, N> x{};
        if (equations < 20 || !Solve(a, b, x)) {
            break;
        }
        const FitParameters before = p;
        apply(p, x);
        // Settled: the next round would find the same edges.
        if (radius <= 1.5 && Separation(before, p, edges.width, edges.height) < 0.01) {
            break;
        }
    }
    return p;
}

}  // namespace

double Separation(const FitParameters& a, const FitParameters& b, int width, int height) {
    double most = 0;
    for (const double px : {0.0, double(width)}) {
        most = std::max(most, std::abs((px - a.zx) / a.rx * b.rx + b.zx - px));
    }
    for (const double py : {0.0, double(height)}) {
        most = std::max(most, std::abs(b.zy - (a.zy - py) / a.ry * b.ry - py));
    }
    return most;
}

EdgeMatch MatchEdges(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                     const FitParameters& p) {
    EdgeMatch match;
    double west = 1e9, east = -1e9, north = 1e9, south = -1e9;
    for (const CoastSample& s : samples) {
        const Projected q = Project(s, p);
        if (!OnImage(edges, q.x, q.y)) {
            continue;
        }
        ++match.inside;
        const std::size_t ninth = static_cast<std::size_t>(3 * q.y / edges.height) * 3 +
                                  static_cast<std::size_t>(3 * q.x / edges.width);
        ++match.insideIn[ninth];
        const auto found = EdgeAlong(edges, q, 2.0);
        if (found && found->strength >= edges.threshold && std::abs(found->offset) <= 1.5) {
            ++match.found;
            ++match.foundIn[ninth];
            match.distanceSum += std::abs(found->offset);
            west = std::min(west, q.x);
            east = std::max(east, q.x);
            north = std::min(north, q.y);
            south = std::max(south, q.y);
        }
    }
    if (match.found > 0) {
        match.spreadX = east - west;
        match.spreadY = south - north;
    }
    return match;
}

double EdgeContrast(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                    const FitParameters& p) {
    double on = 0, beside = 0;
    for (const CoastSample& s : samples) {
        const Projected q = Project(s, p);
        if (!OnImage(edges, q.x, q.y)) {
            continue;
        }
        on += edges.StrengthAt(q.x, q.y);
        for (const double t : {-4.0, -3.0, 3.0, 4.0}) {
            beside += edges.StrengthAt(q.x + t * q.nx, q.y + t * q.ny) / 4;
        }
    }
    return beside > 0 ? on / beside : (on > 0 ? 1e9 : 0.0);
}

namespace {

FitParameters AlignAllFour(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                           FitParameters p, std::span<const double> radii) {
    return Align<4>(
        edges, samples, p, radii,
        [](const CoastSample& s, const Projected& q) {
            return std::array<double, 4>{q.nx, q.nx * s.longitude / 100, q.ny,
                                         -q.ny * s.latitude / 100};
        },
        [](FitParameters& f, const std::array<double, 4>& x) {
            f.zx += x[0];
            f.rx += x[1] / 100;
            f.zy += x[2];
            f.ry += x[3] / 100;
        });
}

}  // namespace

FitParameters AlignToEdges(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                           FitParameters p) {
    constexpr std::array<double, 5> radii = {3.0, 2.0, 1.5, 1.5, 1.5};
    return AlignAllFour(edges, samples, p, radii);
}

FitParameters RefineOnEdges(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                            FitParameters p) {
    constexpr std::array<double, 4> radii = {1.5, 1.5, 1.5, 1.5};
    return AlignAllFour(edges, samples, p, radii);
}

}  // namespace maputil
