#include "geometry/EdgeMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace maputil {
namespace {

// The image smoothed with the binomial kernel 1 4 6 4 1 both ways, borders repeated: enough to
// calm compression blocks and noise without moving a step edge. All channels at once, as they
// lie in the pixels, in whole numbers: the sums of 16 x 16 weights of bytes fit 16 bits, and
// the gradient below, taken from them exactly, is the same in float as from smoothed floats.
// `Smoothing` hands out its rows one at a time, each with one pixel of border repeated on
// either side, rows -1 and `height` included, so that the gradient needs no clamping.
class Smoothing {
  public:
    explicit Smoothing(const ImageView& image)
        : image_(image),
          lanes_(static_cast<std::size_t>(image.width) * image.channels),
          across_(std::make_unique_for_overwrite<std::uint16_t[]>(lanes_ * image.height)),
          line_(std::make_unique_for_overwrite<std::uint16_t[]>(lanes_ + 4 * image.channels)) {
        for (int y = 0; y < image.height; ++y) {
            SmoothAcross(y);
        }
    }

    std::size_t PaddedLanes() const { return lanes_ + 2 * image_.channels; }

    // Row y (-1 .. height) smoothed down the columns too, times 256: into `out` of
    // PaddedLanes().
    void Row(int y, std::uint16_t* out) const {
        const std::uint16_t* r[5];
        for (int k = 0; k < 5; ++k) {
            r[k] = across_.get() +
                   static_cast<std::size_t>(std::clamp(y + k - 2, 0, image_.height - 1)) * lanes_;
        }
        const std::size_t c = static_cast<std::size_t>(image_.channels);
        std::uint16_t* o = out + c;
        for (std::size_t i = 0; i < lanes_; ++i) {
            o[i] = static_cast<std::uint16_t>(r[0][i] + 4u * r[1][i] + 6u * r[2][i] + 4u * r[3][i] +
                                              r[4][i]);
        }
        for (std::size_t i = 0; i < c; ++i) {
            out[i] = o[i];
            o[lanes_ + i] = o[lanes_ - c + i];
        }
    }

  private:
    // Row y smoothed along itself, times 16: at most 16 x 255.
    void SmoothAcross(int y) {
        const std::size_t c = static_cast<std::size_t>(image_.channels);
        const std::uint8_t* row = image_.Pixel(0, y);
        std::uint16_t* l = line_.get();
        for (std::size_t i = 0; i < c; ++i) {
            l[i] = l[c + i] = row[i];
            l[2 * c + lanes_ + i] = l[3 * c + lanes_ + i] = row[lanes_ - c + i];
        }
        for (std::size_t i = 0; i < lanes_; ++i) {
            l[2 * c + i] = row[i];
        }
        const std::uint16_t* a = l;
        const std::uint16_t* b = l + c;
        const std::uint16_t* m = l + 2 * c;
        const std::uint16_t* d = l + 3 * c;
        const std::uint16_t* e = l + 4 * c;
        std::uint16_t* out = across_.get() + static_cast<std::size_t>(y) * lanes_;
        for (std::size_t i = 0; i < lanes_; ++i) {
            out[i] = static_cast<std::uint16_t>(a[i] + 4 * b[i] + 6 * m[i] + 4 * d[i] + e[i]);
        }
    }

    const ImageView& image_;
    std::size_t lanes_;
    std::unique_ptr<std::uint16_t[]> across_;
    std::unique_ptr<std::uint16_t[]> line_;
};

// Across the gradient at a ridge pixel: the neighbour's offset, by the gradient's direction.
enum class Across : std::uint8_t { X, Y, Falling, Rising };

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
    map.strength.resize(n);
    std::vector<Across> across(n);

    // The Sobel gradient of each channel, per pixel the strongest channel's (the first of equals).
    const Smoothing smoothing(image);
    const std::size_t c = static_cast<std::size_t>(image.channels);
    const int used = std::min(image.channels, 3);
    const std::size_t lanes = static_cast<std::size_t>(w) * c;
    const std::size_t padded = smoothing.PaddedLanes();
    std::vector<std::uint16_t> rows(3 * padded);
    std::vector<float> gx(lanes), gy(lanes), g2(lanes);
    smoothing.Row(-1, rows.data());
    smoothing.Row(0, rows.data() + padded);
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* up = rows.data() + static_cast<std::size_t>(y % 3) * padded + c;
        const std::uint16_t* mid = rows.data() + static_cast<std::size_t>((y + 1) % 3) * padded + c;
        std::uint16_t* downRow = rows.data() + static_cast<std::size_t>((y + 2) % 3) * padded;
        smoothing.Row(y + 1, downRow);
        const std::uint16_t* down = downRow + c;
        // The smoothed values are 256 times the grey levels and the Sobel sums 8 times the
        // gradient: both powers of two, so the floats are those of the gradient exactly.
        constexpr float scale = 1.0f / 2048;
        // Signed indices: the lane before the first is the row's padding, before `up` itself.
        const auto step = static_cast<std::ptrdiff_t>(c);
        for (std::size_t i = 0; i < lanes; ++i) {
            const auto at = static_cast<std::ptrdiff_t>(i);
            const int right = up[at + step] + 2 * mid[at + step] + down[at + step];
            const int left = up[at - step] + 2 * mid[at - step] + down[at - step];
            const int below = down[at - step] + 2 * down[at] + down[at + step];
            const int above = up[at - step] + 2 * up[at] + up[at + step];
            const float dx = static_cast<float>(right - left) * scale;
            const float dy = static_cast<float>(below - above) * scale;
            gx[i] = dx;
            gy[i] = dy;
            g2[i] = dx * dx + dy * dy;
        }
        float* strength = map.strength.data() + static_cast<std::size_t>(y) * w;
        Across* dir = across.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const std::size_t first = static_cast<std::size_t>(x) * c;
            float m2 = 0.0f, dx = 0.0f, dy = 0.0f;
            for (int k = 0; k < used; ++k) {
                if (g2[first + k] > m2) {
                    m2 = g2[first + k];
                    dx = gx[first + k];
                    dy = gy[first + k];
                }
            }
            strength[x] = std::sqrt(m2);
            const float ax = std::abs(dx);
            const float ay = std::abs(dy);
            dir[x] = ax > 2.414f * ay       ? Across::X
                     : ay > 2.414f * ax     ? Across::Y
                     : (dx > 0) == (dy > 0) ? Across::Rising
                                            : Across::Falling;
        }
    }

    // Thin to ridges across the gradient, then keep the strong ones: the strongest tenth of
    // the ridges sets the scale, so that a faint map and a bright one give the same edges.
    std::vector<std::uint32_t> ridges;
    std::vector<float> ridgeStrengths;
    const float* strength = map.strength.data();
    for (int y = 0; y < h; ++y) {
        const bool edgeRow = y == 0 || y == h - 1;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const float m = strength[i];
            if (m < WeakestEdge) {
                continue;
            }
            int sx = 1, sy = 0;
            switch (across[i]) {
                case Across::X:
                    break;
                case Across::Y:
                    sx = 0, sy = 1;
                    break;
                case Across::Rising:
                    sy = 1;
                    break;
                case Across::Falling:
                    sy = -1;
                    break;
            }
            float before, after;
            if (edgeRow || x == 0 || x == w - 1) {
                const auto at = [&](int xx, int yy) {
                    return strength[static_cast<std::size_t>(std::clamp(yy, 0, h - 1)) * w +
                                    std::clamp(xx, 0, w - 1)];
                };
                before = at(x - sx, y - sy);
                after = at(x + sx, y + sy);
            } else {
                const std::ptrdiff_t step = sy * static_cast<std::ptrdiff_t>(w) + sx;
                before = strength[i - step];
                after = strength[i + step];
            }
            if (m > before && m >= after) {
                ridges.push_back(static_cast<std::uint32_t>(i));
                ridgeStrengths.push_back(m);
            }
        }
    }
    map.threshold = WeakestEdge;
    if (!ridgeStrengths.empty()) {
        std::vector<float> ordered = ridgeStrengths;
        const auto tenth = ordered.begin() + static_cast<std::ptrdiff_t>(ordered.size() * 9 / 10);
        std::nth_element(ordered.begin(), tenth, ordered.end());
        map.threshold = std::max(WeakestEdge, 0.3f * *tenth);
    }

    // Down the columns, the distance to the nearest strong edge in whole pixels, swept both
    // ways over whole rows at once; beyond the cap it is the cap plus one, which the squared
    // transform along the rows below reads as "no edge within the cap".
    constexpr float beyond = DistanceCap + 1;
    std::vector<float> columns(n, beyond);
    for (std::size_t k = 0; k < ridges.size(); ++k) {
        if (ridgeStrengths[k] >= map.threshold) {
            columns[ridges[k]] = 0.0f;
            ++map.strongEdges;
        }
    }
    for (std::size_t i = static_cast<std::size_t>(w); i < n; ++i) {
        columns[i] = std::min(columns[i], columns[i - w] + 1);
    }
    for (std::size_t i = n - w; i-- > 0;) {
        columns[i] = std::min(columns[i], columns[i + w] + 1);
    }
    // Along the rows, the nearest of the columns' edges within the cap, each reach tried for
    // a whole row at once; the row is padded with "no edge" on either side.
    constexpr int reach = static_cast<int>(DistanceCap);
    std::vector<float> f(static_cast<std::size_t>(w) + 2 * reach, beyond * beyond);
    std::vector<float> d(static_cast<std::size_t>(w));
    map.distance.resize(n);
    for (int y = 0; y < h; ++y) {
        const float* row = columns.data() + static_cast<std::size_t>(y) * w;
        float* middle = f.data() + reach;
        for (int x = 0; x < w; ++x) {
            middle[x] = row[x] * row[x];
        }
        std::copy(middle, middle + w, d.begin());
        for (int t = 1; t <= reach; ++t) {
            const float* left = middle - t;
            const float* right = middle + t;
            const float t2 = static_cast<float>(t * t);
            for (int x = 0; x < w; ++x) {
                d[x] = std::min(d[x], std::min(left[x], right[x]) + t2);
            }
        }
        float* out = map.distance.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            out[x] = std::min(DistanceCap, std::sqrt(d[x]));
        }
    }
    return map;
}

}  // namespace maputil
