#include <benchmark/benchmark.h>

#include <jpeglib.h>
#include <QImage>
#include <cstdio>
#include <vector>

#include "support/TempFolder.h"
#include "view/MapImageLoader.h"

namespace {

using namespace maputil;

struct MapJpeg {
    MapJpeg() {
        QImage map(MapImageSize.width, MapImageSize.height, QImage::Format_RGB32);
        for (int y = 0; y < map.height(); ++y) {
            for (int x = 0; x < map.width(); ++x) {
                map.setPixel(x, y, qRgb(x % 256, (x + y) % 256, (x * y) % 256));
            }
        }
        map.save(QString::fromStdString(file.string()), "JPG", 90);
    }
    testing::TempFolder folder;
    std::filesystem::path file = folder / "World.jpg";
};

MapJpeg& Jpeg() {
    static MapJpeg jpeg;
    return jpeg;
}

void BM_LoadMapBitmap(benchmark::State& state) {
    QtMapImages images;
    const auto& file = Jpeg().file;
    for (auto _ : state) {
        auto bitmap = images.LoadMapBitmap(file);
        benchmark::DoNotOptimize(bitmap.get());
    }
}
BENCHMARK(BM_LoadMapBitmap);

// The floor: the system JPEG library decoding the same file into a 32-bit buffer.
void BM_LoadFloorLibjpeg(benchmark::State& state) {
    const std::string file = Jpeg().file.string();
    std::vector<unsigned char> pixels(MapImageSize.width * MapImageSize.height * 4);
    for (auto _ : state) {
        FILE* in = std::fopen(file.c_str(), "rb");
        jpeg_decompress_struct jpeg{};
        jpeg_error_mgr errors{};
        jpeg.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&jpeg);
        jpeg_stdio_src(&jpeg, in);
        jpeg_read_header(&jpeg, TRUE);
        jpeg.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&jpeg);
        while (jpeg.output_scanline < jpeg.output_height) {
            JSAMPROW row = pixels.data() + jpeg.output_scanline * jpeg.output_width * 4;
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_decompress(&jpeg);
        jpeg_destroy_decompress(&jpeg);
        std::fclose(in);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LoadFloorLibjpeg);

}  // namespace
