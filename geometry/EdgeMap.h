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

    // The strength between pixel centres, bilinearly; 0 outside the image.
    float StrengthAt(double x, double y) const;
};

inline constexpr float DistanceCap = 64.0f;
// A gradient weaker than this is no edge, however few stronger ones there are (noise and
// compression ripple stay under it).
inline constexpr float WeakestEdge = 4.0f;

// An empty map (width 0) for an image that is not Valid().
EdgeMap MakeEdgeMap(const ImageView& image);

}  // namespace maputil
