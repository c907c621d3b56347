#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/CalibrationFile.h"
#include "mapdata/MapCatalogue.h"
#include "support/TempFolder.h"

namespace {

using namespace maputil;

// A folder of `count` calibration files, each beside its image, made once per size.
const testing::TempFolder& MapFolder(long count) {
    static std::map<long, std::unique_ptr<testing::TempFolder>> folders;
    auto& folder = folders[count];
    if (!folder) {
        folder = std::make_unique<testing::TempFolder>();
        for (long i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Map%06ld", i);
            folder->Write(std::string(name) + ".cfg",
                          FormatCalibration({317 + static_cast<int>(i), 146, 1.7639f, 1.6222f}));
            folder->Write(std::string(name) + ".jpg", "image");
        }
    }
    return *folder;
}

// Time on the clock and the CPU time of every thread of the process, so that no work can hide
// in a thread.
void ScanSizes(benchmark::internal::Benchmark* benchmark) {
    for (long count : {255, 10000, 100000}) {
        benchmark->Arg(count);
    }
    benchmark->MeasureProcessCPUTime()->UseRealTime();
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

// The floor: what any tool of this kind must do. The folder listed, its ".cfg" names put in
// the listing's order (case-insensitively, ties by bytes) as far as the first 255 of them, and
// those 255 files read, with the system calls and nothing else.
void BM_ScanFloorListAndRead(benchmark::State& state) {
    const auto& folder = MapFolder(state.range(0));
    char buffer[512];
    const auto before = [](const std::string& a, const std::string& b) {
        const int folded = ::strcasecmp(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : a < b;
    };
    for (auto _ : state) {
        std::vector<std::string> names;  // as a single scan, it starts with no room
        DIR* dir = ::opendir(folder.Path().c_str());
        const int dirFd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            if (std::string_view(entry->d_name).ends_with(".cfg")) {
                names.emplace_back(entry->d_name);
            }
        }
        const auto first = names.begin() + std::min<std::ptrdiff_t>(255, names.size());
        std::partial_sort(names.begin(), first, names.end(), before);
        for (auto name = names.begin(); name != first; ++name) {
            const int fd = ::openat(dirFd, name->c_str(), O_RDONLY);
            benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
            ::close(fd);
        }
        ::closedir(dir);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanFloorListAndRead)->Apply(ScanSizes);

}  // namespace
