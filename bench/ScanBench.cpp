#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "mapdata/CalibrationFile.h"
#include "mapdata/MapCatalogue.h"
#include "support/TempFolder.h"

namespace {

using namespace maputil;

// A folder of `count` maps, each a .cfg beside its .jpg, made once per size.
const testing::TempFolder& MapFolder(long count) {
    static std::map<long, std::unique_ptr<testing::TempFolder>> folders;
    auto& folder = folders[count];
    if (!folder) {
        folder = std::make_unique<testing::TempFolder>();
        for (long i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Map%05ld", i);
            folder->Write(std::string(name) + ".cfg",
                          FormatCalibration({317 + static_cast<int>(i), 146, 1.7639f, 1.6222f}));
            folder->Write(std::string(name) + ".jpg", "image");
        }
    }
    return *folder;
}

void ScanSizes(benchmark::internal::Benchmark* benchmark) {
    for (long count : {10, 255, 1000, 10000}) {
        benchmark->Arg(count);
    }
}

void BM_ScanMapDirectory(benchmark::State& state) {
    const auto& folder = MapFolder(state.range(0));
    MapCatalogue catalogue;
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalogue.ScanMapDirectory(folder.Path()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanMapDirectory)->Apply(ScanSizes);

// The floor: the folder listed and every .cfg file of it read, with the system calls and
// nothing else.
void BM_ScanFloorListAndRead(benchmark::State& state) {
    const auto& folder = MapFolder(state.range(0));
    char buffer[512];
    for (auto _ : state) {
        DIR* dir = ::opendir(folder.Path().c_str());
        const int dirFd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            if (std::string_view(entry->d_name).ends_with(".cfg")) {
                const int fd = ::openat(dirFd, entry->d_name, O_RDONLY);
                benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
                ::close(fd);
            }
        }
        ::closedir(dir);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanFloorListAndRead)->Apply(ScanSizes);

}  // namespace
