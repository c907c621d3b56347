/*
 * Times the coastline fit on the shipped World map and, as its floor, a bare decode of the same
 * picture. Loading, conversion and file reading come before the loops, so that only the fit or the
 * decode inside a loop counts towards its figure.
 */
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "geometry/CoastlineFit.h"
#include "mapdata/CalibrationFile.h"
#include "resources/CoastlineTable.h"
#include "view/MapImageLoader.h"
#include "view/QtImageView.h"

namespace {

using namespace maputil;

const std::filesystem::path kMaps = std::filesystem::path(MAP_UTILITY_SOURCE_DIR) / "maps";

// A fit of the shipped World map from a start 40 pixels and 15 % off its calibration.
void BM_CoastlineFitWorld(benchmark::State& state) {
    const auto decoded = MapImageLoader().Load(kMaps / "World.jpg");
    const auto read = ReadCalibrationFile(kMaps / "World.cfg");
    if (!decoded || decoded->image.isNull() || read.outcome != CalibrationReadOutcome::Complete) {
        state.SkipWithError("the shipped World map does not load");
        return;
    }
    const QImage image = decoded->image.convertToFormat(QImage::Format_RGB32);
    const ImageView view = ImageViewOf(image);
    const MapCalibration& c = read.calibration;
    // The two axes are put off in opposite directions: a zero point of 317, 146 starts at 357,
    // 106, and ratios of 2.0 and 2.0 start at 2.3 and 1.7. The start is const, so every iteration
    // fits from the same place.
    const MapCalibration start{c.LongitudeZeroInPixel + 40, c.LatitudeZeroInPixel - 40,
                               c.PixelRatioPerDegreeX * 1.15f, c.PixelRatioPerDegreeY * 0.85f};
    for (auto _ : state) {
        auto result = FitToCoastlines(view, Coastlines(), start);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CoastlineFitWorld)->Unit(benchmark::kMillisecond);

// Its floor: a TurboJPEG decode of the same image from memory, decoder and buffers made once.
void BM_CoastlineFitFloorTurboJpeg(benchmark::State& state) {
    std::ifstream file(kMaps / "World.jpg", std::ios::binary);
    const std::vector<unsigned char> jpeg(std::istreambuf_iterator<char>(file), {});
    // Four bytes a pixel, as TJPF_BGRX writes them; the row pitch given to the decoder below has
    // to keep the same factor.
    std::vector<unsigned char> pixels(MapImageSize.width * MapImageSize.height * 4);
    tjhandle decoder = tjInitDecompress();
    for (auto _ : state) {
        if (tjDecompress2(decoder, jpeg.data(), jpeg.size(), pixels.data(), MapImageSize.width,
                          MapImageSize.width * 4, MapImageSize.height, TJPF_BGRX, 0) != 0) {
            // Leaves the loop rather than the function, so that the decoder is still destroyed.
            state.SkipWithError("the floor cannot decode World.jpg");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(decoder);
}
BENCHMARK(BM_CoastlineFitFloorTurboJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
