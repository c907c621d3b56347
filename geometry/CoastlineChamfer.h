#pragma once

#include <cstdint>
#include <vector>

#include "geometry/CoastlineAlignment.h"
#include "geometry/CoastlineSamples.h"
#include "geometry/EdgeMap.h"

namespace maputil {

// The edge map's distances as the chamfer searches read them, made once a fit: a border of one
// pixel all round, and in each pixel the count of one sample in the high bits and its distance,
// capped, in 1/32 pixel below, so that one load scores a sample, on the image or off it (the
// border holds 0).
struct ChamferMap {
    static constexpr int CountShift = 20;
    static constexpr std::uint32_t DistanceMask = (1u << CountShift) - 1;
    static constexpr float Units = 32.0f;

    int width = 0;  // of the image: the map is (width + 2) x (height + 2)
    int height = 0;
    float cap = 0.0f;
    std::vector<std::uint32_t> packed;

    friend bool operator==(const ChamferMap&, const ChamferMap&) = default;
};

ChamferMap MakeChamferMap(const EdgeMap& edges, float cap);

// From a cell of the coarse grid down to a pixel and a half: a pattern search on the truncated
// chamfer distance, in steps of 6, 3 and 1.5 pixels, a bounded number of moves each. The map's
// cap is at least the first truncation, 12 pixels.
FitParameters ChamferDescent(const ChamferMap& map, const std::vector<CoastSample>& samples,
                             FitParameters p);

}  // namespace maputil
