#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Coastline.h"
#include "geometry/ImageView.h"
#include "mapdata/MapCalibration.h"

namespace maputil::testing {

// An RGB or grey picture that owns its bytes.
struct TestPicture {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> bytes;

    ImageView View() const {
        return {bytes, width, height, static_cast<std::ptrdiff_t>(width) * channels, channels};
    }
};

// 1 where the calibration puts land at a pixel's centre, 0 for the sea: the table's rings
// filled, even-odd, a line cut at the date line closed along it (or, round the pole, by way
// of the pole).
std::vector<std::uint8_t> LandMask(const CoastlineTable& table, const MapCalibration& truth,
                                   int width, int height);

enum class MapStyle {
    Satellite,       // dark sea, textured green and brown land
    GreyCompressed,  // the same in grey, then quantised in 8 x 8 cosine blocks as a strong JPEG
    Atlas,           // pale sea, land in patches of colour with borders, rivers, a grid, labels
    Dark,            // a dark theme: black sea, dark grey land, light grid
    Inverted,        // the satellite picture's colours inverted
};

TestPicture RenderMap(const CoastlineTable& table, const MapCalibration& truth, int width,
                      int height, MapStyle style);

// City lights at night: a black picture with bright dots scattered over the land, thickest
// near the coasts, and no coastline drawn.
TestPicture CityLightsPicture(const CoastlineTable& table, const MapCalibration& truth, int width,
                              int height);

// Pictures no coast can be trusted on.
TestPicture PlainPicture(int width, int height);
TestPicture NoisePicture(int width, int height);
TestPicture StripesPicture(int width, int height);
TestPicture ShapesPicture(int width, int height);  // coloured rectangles and discs

}  // namespace maputil::testing
