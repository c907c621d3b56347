#pragma once

#include <array>
#include <vector>

#include "geometry/CoastlineSamples.h"
#include "geometry/EdgeMap.h"

namespace maputil {

// A calibration with a fractional zero point, while it is being looked for:
//   x = longitude * rx + zx,  y = zy - latitude * ry
// in pixels, pixel (i, j) covering [i, i + 1) x [j, j + 1).
struct FitParameters {
    double zx = 0, zy = 0, rx = 1, ry = 1;

    friend bool operator==(const FitParameters&, const FitParameters&) = default;
};

// How far apart two calibrations put things: the largest move, in pixels, of a corner of the
// width x height image from the one to the other.
double Separation(const FitParameters& a, const FitParameters& b, int width, int height);

// How the samples on the image meet its edges: each looks for the strongest edge along the
// coast's normal, within 2 pixels; `found` counts those whose edge is a strong one within 1.5
// pixels, and `spreadX`/`spreadY` is the extent in pixels of those found.
struct EdgeMatch {
    int inside = 0;
    int found = 0;
    double distanceSum = 0.0;
    double spreadX = 0.0;
    double spreadY = 0.0;
    // The same counts in each ninth of the image (3 x 3, row by row).
    std::array<int, 9> insideIn{};
    std::array<int, 9> foundIn{};

    double Share() const { return inside > 0 ? double(found) / inside : 0.0; }
    double MeanDistance() const { return found > 0 ? distanceSum / found : 0.0; }
    friend bool operator==(const EdgeMatch&, const EdgeMatch&) = default;
};
EdgeMatch MatchEdges(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                     const FitParameters& p);

// How much stronger the edges are on the coasts than 3 and 4 pixels beside them, across the
// coasts: well above 1 where the coasts lie on the image's land/water edges, about 1 on noise,
// texture or stripes.
double EdgeContrast(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                    const FitParameters& p);

// To a fraction of a pixel: each sample finds its edge along the coast's normal, and all four
// values are solved for by least squares, the search radius shrinking over a fixed number of
// rounds until it settles. RefineOnEdges does the same within a pixel and a half from the
// start: for denser samples once AlignToEdges has come near.
FitParameters AlignToEdges(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                           FitParameters p);
FitParameters RefineOnEdges(const EdgeMap& edges, const std::vector<CoastSample>& samples,
                            FitParameters p);

}  // namespace maputil
