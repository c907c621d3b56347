#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "view/MapImageLoader.h"

namespace {

using namespace maputil;

// The map the tool ships with, as the user first sees it.
const std::filesystem::path& WorldJpg() {
    static const std::filesystem::path file =
        std::filesystem::path(MAP_UTILITY_SOURCE_DIR) / "maps" / "World.jpg";
    return file;
}

void BM_LoadMapBitmap(benchmark::State& state) {
    MapImageLoader images;
    if (!images.Load(WorldJpg())) {
        state.SkipWithError("the shipped World.jpg does not load");
        return;
    }
    for (auto _ : state) {
        auto bitmap = images.Load(WorldJpg());
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(BM_LoadMapBitmap);

// The floor: read the file into a buffer and decode it with TurboJPEG into a 32-bit buffer,
// both buffers and the decoder made once, no check of any kind.
void BM_LoadFloorTurboJpeg(benchmark::State& state) {
    std::vector<unsigned char> jpeg(std::filesystem::file_size(WorldJpg()));
    std::vector<unsigned char> pixels(MapImageSize.width * MapImageSize.height * 4);
    tjhandle decoder = tjInitDecompress();
    for (auto _ : state) {
        const int fd = ::open(WorldJpg().c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = ::read(fd, jpeg.data(), jpeg.size());
        ::close(fd);
        if (got != static_cast<ssize_t>(jpeg.size()) ||
            tjDecompress2(decoder, jpeg.data(), jpeg.size(), pixels.data(), MapImageSize.width,
                          MapImageSize.width * 4, MapImageSize.height, TJPF_BGRX, 0) != 0) {
            state.SkipWithError("the floor cannot decode World.jpg");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(decoder);
}
BENCHMARK(BM_LoadFloorTurboJpeg);

// libjpeg's own interface on the same file, scanline by scanline through stdio.
void BM_LoadFloorLibjpeg(benchmark::State& state) {
    const std::string file = WorldJpg().string();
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
