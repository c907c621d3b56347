#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mapdata/CalibrationFile.h"
#include "mapdata/MapCatalogue.h"
#include "support/TempFolder.h"

namespace {

using namespace maputil;

// 255 maps, as many as the catalogue takes.
struct MapFolder {
    MapFolder() {
        for (std::size_t i = 0; i < MaxMaps; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Map%03zu", i);
            names.emplace_back(name);
            folder.Write(names.back() + ".cfg",
                         FormatCalibration({317 + static_cast<int>(i), 146, 1.7639f, 1.6222f}));
            folder.Write(names.back() + ".jpg", "image");
        }
    }
    testing::TempFolder folder;
    std::vector<std::string> names;
};

MapFolder& Maps() {
    static MapFolder maps;
    return maps;
}

void BM_ScanMapDirectory(benchmark::State& state) {
    MapFolder& maps = Maps();
    MapCatalogue catalogue;
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalogue.ScanMapDirectory(maps.folder.Path()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(MaxMaps));
}
BENCHMARK(BM_ScanMapDirectory);

// The floor: the same 255 calibration files read whole and the 255 images looked up, by
// names known beforehand, with the system calls and nothing else.
void BM_ScanFloorReadDirectly(benchmark::State& state) {
    MapFolder& maps = Maps();
    std::vector<std::string> calibrations;
    std::vector<std::string> images;
    for (const auto& name : maps.names) {
        calibrations.push_back((maps.folder / (name + ".cfg")).string());
        images.push_back((maps.folder / (name + ".jpg")).string());
    }
    char buffer[512];
    for (auto _ : state) {
        for (std::size_t i = 0; i < calibrations.size(); ++i) {
            struct stat info {};
            benchmark::DoNotOptimize(::stat(images[i].c_str(), &info));
            const int fd = ::open(calibrations[i].c_str(), O_RDONLY);
            benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
            ::close(fd);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(MaxMaps));
}
BENCHMARK(BM_ScanFloorReadDirectly);

}  // namespace
