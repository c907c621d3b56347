#pragma once

#include <cstddef>
#include <vector>

#include "geometry/ImageView.h"

namespace maputil {

// Where an image changes, whatever its colours: the gradient of the image smoothed a little,
// per pixel the largest over its colour channels, so that land against sea shows as an edge
// whichever is the brighter, in colour as in grey. Pixel (x, y) stands for the point
// (x + 0.5, y + 0.5) of the image.
struct EdgeMap {
    int width = 0;
    int height = 0;
    std::vector<float> strength;  // gradient magnitude, in grey levels a pixel
    // The distance in pixels from each pixel to the nearest strong edge (a thinned ridge of
    // strength at least `threshold`), at most DistanceCap.
    std::vector<float> distance;
    float threshold = 0.0f;
    std::size_t strongEdges = 0;

    friend bool operator==(const EdgeMap&, const EdgeMap&) = default;

    // The strength between pixel centres, bilinearly; 0 outside the centres of the image.
    // Inline: the edge searches along the coasts call it hundreds of thousands of times a fit.
    float StrengthAt(double x, double y) const {
        const float fx = static_cast<float>(x) - 0.5f;
        const float fy = static_cast<float>(y) - 0.5f;
        if (!(fx >= 0.0f && fy >= 0.0f && fx < static_cast<float>(width - 1) &&
              fy < static_cast<float>(height - 1))) {
            return 0.0f;
        }
        const int x0 = static_cast<int>(fx);
        const int y0 = static_cast<int>(fy);
        const float ax = fx - static_cast<float>(x0);
        const float ay = fy - static_cast<float>(y0);
        const float* p = strength.data() + static_cast<std::size_t>(y0) * width + x0;
        return (p[0] * (1 - ax) + p[1] * ax) * (1 - ay) +
               (p[width] * (1 - ax) + p[width + 1] * ax) * ay;
    }
};

// The searches truncate the distances at 12 pixels at most: none is needed further out.
inline constexpr float DistanceCap = 16.0f;
// A gradient weaker than this is no edge, however few stronger ones there are (noise and
// compression ripple stay under it).
inline constexpr float WeakestEdge = 4.0f;

// An empty map (width 0) for an image that is not Valid().
EdgeMap MakeEdgeMap(const ImageView& image);

}  // namespace maputil
