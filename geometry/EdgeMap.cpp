#include "geometry/EdgeMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace maputil {
namespace {

// One channel smoothed with the binomial kernel 1 4 6 4 1 both ways, borders repeated: enough
// to calm compression blocks and noise without moving a step edge. The result has a border of
// one pixel repeated all round, (w + 2) x (h + 2), so that the gradient needs no clamping.
std::vector<float> Smoothed(const ImageView& image, int channel) {
    const int w = image.width;
    const int h = image.height;
    std::vector<float> rows(static_cast<std::size_t>(w) * h);
    std::vector<float> line(static_cast<std::size_t>(w) + 4);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.Pixel(0, y) + channel;
        for (int i = -2; i < w + 2; ++i) {
            line[static_cast<std::size_t>(i + 2)] =
                static_cast<float>(row[std::clamp(i, 0, w - 1) * image.channels]);
        }
        float* out = rows.data() + static_cast<std::size_t>(y) * w;
        const float* l = line.data() + 2;
        for (int x = 0; x < w; ++x) {
            out[x] = (l[x - 2] + 4 * l[x - 1] + 6 * l[x] + 4 * l[x + 1] + l[x + 2]) * (1.0f / 16);
        }
    }
    const int pw = w + 2;
    std::vector<float> out(static_cast<std::size_t>(pw) * (h + 2));
    for (int y = -1; y <= h; ++y) {
        const float* r[5];
        for (int k = 0; k < 5; ++k) {
            r[k] = rows.data() + static_cast<std::size_t>(std::clamp(y + k - 2, 0, h - 1)) * w;
        }
        float* o = out.data() + static_cast<std::size_t>(y + 1) * pw + 1;
        for (int x = 0; x < w; ++x) {
            o[x] = (r[0][x] + 4 * r[1][x] + 6 * r[2][x] + 4 * r[3][x] + r[4][x]) * (1.0f / 16);
        }
        o[-1] = o[0];
        o[w] = o[w - 1];
    }
    return out;
}

// The squared distance transform of one line (Felzenszwalb and Huttenlocher): f in, d out.
// In float: every value is a whole number well under 2^24 (see kFar), so the sums are exact.
void Distance1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const auto meet = [&](int q, int p) {
        return ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / float(2 * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        float s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) {
            ++k;
        }
        d[q] = float(q - v[k]) * float(q - v[k]) + f[v[k]];
    }
}

}  // namespace

EdgeMap MakeEdgeMap(const ImageView& image) {
    EdgeMap map;
    if (!image.Valid()) {
        return map;
    }
    const int w = image.width;
    const int h = image.height;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    map.width = w;
    map.height = h;
    map.strength.assign(n, 0.0f);
    std::vector<float> gx(n, 0.0f);
    std::vector<float> gy(n, 0.0f);
    std::vector<float> squaredStrength(n, 0.0f);
    const std::size_t pw = static_cast<std::size_t>(w) + 2;
    for (int c = 0; c < std::min(image.channels, 3); ++c) {
        const std::vector<float> s = Smoothed(image, c);
        for (int y = 0; y < h; ++y) {
            const float* up = s.data() + static_cast<std::size_t>(y) * pw + 1;
            const float* mid = up + pw;
            const float* down = mid + pw;
            const std::size_t base = static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const float dx = (up[x + 1] + 2 * mid[x + 1] + down[x + 1] - up[x - 1] -
                                  2 * mid[x - 1] - down[x - 1]) *
                                 (1.0f / 8);
                const float dy =
                    (down[x - 1] + 2 * down[x] + down[x + 1] - up[x - 1] - 2 * up[x] - up[x + 1]) *
                    (1.0f / 8);
                const float m2 = dx * dx + dy * dy;
                const std::size_t i = base + x;
                if (m2 > squaredStrength[i]) {
                    squaredStrength[i] = m2;
                    gx[i] = dx;
                    gy[i] = dy;
                }
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        map.strength[i] = std::sqrt(squaredStrength[i]);
    }

    // Thin to ridges across the gradient, then keep the strong ones: the strongest tenth of
    // the ridges sets the scale, so that a faint map and a bright one give the same edges.
    std::vector<char> ridge(n, 0);
    std::vector<float> ridgeStrengths;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const float m = map.strength[i];
            if (m < WeakestEdge) {
                continue;
            }
            const float ax = std::abs(gx[i]);
            const float ay = std::abs(gy[i]);
            int sx = 0;
            int sy = 0;
            if (ax > 2.414f * ay) {
                sx = 1;
            } else if (ay > 2.414f * ax) {
                sy = 1;
            } else {
                sx = 1;
                sy = (gx[i] > 0) == (gy[i] > 0) ? 1 : -1;
            }
            const auto at = [&](int xx, int yy) {
                return map.strength[static_cast<std::size_t>(std::clamp(yy, 0, h - 1)) * w +
                                    std::clamp(xx, 0, w - 1)];
            };
            if (m > at(x - sx, y - sy) && m >= at(x + sx, y + sy)) {
                ridge[i] = 1;
                ridgeStrengths.push_back(m);
            }
        }
    }
    map.threshold = WeakestEdge;
    if (!ridgeStrengths.empty()) {
        const auto tenth =
            ridgeStrengths.begin() + static_cast<std::ptrdiff_t>(ridgeStrengths.size() * 9 / 10);
        std::nth_element(ridgeStrengths.begin(), tenth, ridgeStrengths.end());
        map.threshold = std::max(WeakestEdge, 0.3f * *tenth);
    }

    // No edge within the cap: any squared distance beyond the cap's square ends as the cap, so
    // a pixel without an edge in its column starts there, which keeps every sum small.
    constexpr float far = (DistanceCap + 1) * (DistanceCap + 1);
    std::vector<float> squared(n, far);
    for (std::size_t i = 0; i < n; ++i) {
        if (ridge[i] && map.strength[i] >= map.threshold) {
            squared[i] = 0.0;
            ++map.strongEdges;
        }
    }
    const int longest = std::max(w, h);
    std::vector<int> v(longest + 1);
    std::vector<float> z(longest + 2);
    std::vector<float> f(longest);
    std::vector<float> d(longest);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            f[y] = squared[static_cast<std::size_t>(y) * w + x];
        }
        Distance1D(f.data(), d.data(), h, v, z);
        for (int y = 0; y < h; ++y) {
            squared[static_cast<std::size_t>(y) * w + x] = d[y];
        }
    }
    map.distance.resize(n);
    for (int y = 0; y < h; ++y) {
        const float* row = squared.data() + static_cast<std::size_t>(y) * w;
        std::copy(row, row + w, f.begin());
        Distance1D(f.data(), d.data(), w, v, z);
        for (int x = 0; x < w; ++x) {
            map.distance[static_cast<std::size_t>(y) * w + x] =
                std::min(DistanceCap, std::sqrt(d[x]));
        }
    }
    return map;
}

}  // namespace maputil
