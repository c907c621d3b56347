#pragma once

#include <vector>

#include "geometry/Coastline.h"

namespace maputil {

// A point on a coast in degrees, with the coast's direction there (a unit vector in degrees,
// longitude first).
struct CoastSample {
    double longitude = 0.0;
    double latitude = 0.0;
    double alongLongitude = 1.0;
    double alongLatitude = 0.0;

    friend bool operator==(const CoastSample&, const CoastSample&) = default;
};

// The part of the earth a search may see, in degrees.
struct GeoWindow {
    double west = -180.0;
    double east = 180.0;
    double south = -90.0;
    double north = 90.0;

    friend bool operator==(const GeoWindow&, const GeoWindow&) = default;
};

// How densely to sample, for pixel ratios near `ratioX`, `ratioY`: about `count` points
// evenly along the coasts of the window, but no closer than `closestPixels`; a line whose
// extent stays under `smallestPixels` (an island too small to show) gives none.
struct SampleDensity {
    double ratioX = 1.0;
    double ratioY = 1.0;
    int count = 200;
    double closestPixels = 2.0;
    double smallestPixels = 4.0;

    friend bool operator==(const SampleDensity&, const SampleDensity&) = default;
};

std::vector<CoastSample> SampleCoastlines(const CoastlineTable& table, const GeoWindow& window,
                                          const SampleDensity& density);

// Every so many of the samples, evenly along the coasts, so that about `count` are left (all
// of them when there are fewer): the sparser sets of a search are taken from its densest.
std::vector<CoastSample> EverySoMany(const std::vector<CoastSample>& samples, std::size_t count);

}  // namespace maputil
