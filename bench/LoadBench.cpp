#include <benchmark/benchmark.h>
#include <fcntl.h>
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

}  // namespace
