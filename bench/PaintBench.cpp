#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>
#include <random>
#include <vector>

#include "controller/OverlayMarks.h"
#include "geometry/Projection.h"
#include "geometry/SampleRoutes.h"
#include "mapdata/MapImageSize.h"
#include "view/MapView.h"

namespace {

using namespace maputil;

// A map with noise everywhere and a tenth of it transparent.
QImage BenchMap() {
    QImage map(MapImageSize.width, MapImageSize.height, QImage::Format_RGB32);
    std::mt19937 random(1);
    for (int y = 0; y < map.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < map.width(); ++x) {
            row[x] = (x < 64) ? 0xFFFF00FFu : (0xFF000000u | (random() & 0x00FFFFFFu));
        }
    }
    return map;
}

void BM_PaintOneFrame(benchmark::State& state) {
    const QImage map = BenchMap();
    const MapCalibration world{317, 146, 1.7639f, 1.6222f};
    OverlayMarks marks;
    AddCross(marks, ProjectPoint(world, 12.5054f, 41.8901f));
    AddCross(marks, ProjectPoint(world, -0.1264f, 51.5086f));
    for (const SampleRoute& route : SampleRoutes) {
        AddRoute(marks, ProjectPoint(world, route.from), ProjectPoint(world, route.to));
    }
    QImage frame;  // reused from paint to paint, as the window does
    for (auto _ : state) {
        DrawTransparentMap(frame, map, 0xF0F0F0, {220, 0, 0}, marks);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetBytesProcessed(state.iterations() * map.sizeInBytes());
}
BENCHMARK(BM_PaintOneFrame);

// The floor: the frame's bytes copied once.
void BM_PaintFloorMemcpy(benchmark::State& state) {
    const QImage map = BenchMap();
    std::vector<unsigned char> target(static_cast<std::size_t>(map.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(target.data(), map.constBits(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * map.sizeInBytes());
}
BENCHMARK(BM_PaintFloorMemcpy);

}  // namespace
