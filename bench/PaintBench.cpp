#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "controller/CoastlinePixels.h"
#include "controller/OverlayMarks.h"
#include "geometry/Projection.h"
#include "geometry/SampleRoutes.h"
#include "mapdata/MapImageSize.h"
#include "view/MapComposer.h"
#include "view/QtMapImageSource.h"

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

// The bench map as the tool reads it, from a file.
struct LoadedMap {
    LoadedMap() {
        const QString file = folder.filePath(QStringLiteral("Bench.png"));
        BenchMap().save(file, "PNG");
        images.Load(QDir::toNativeSeparators(file).toStdString());
    }
    QTemporaryDir folder;
    QtMapImageSource images;
};

MapCalibration World(std::int32_t zeroX) {
    return {zeroX, 146, 1.7639f, 1.6222f};
}

// Two crosses (Rome, London) and, with routes, the nine routes, by the zero point given.
OverlayMarks BenchMarks(std::int32_t zeroX, bool routes) {
    const MapCalibration world = World(zeroX);
    OverlayMarks marks;
    AddCross(marks, ProjectPoint(world, 12.5054f, 41.8901f));
    AddCross(marks, ProjectPoint(world, -0.1264f, 51.5086f));
    if (routes) {
        for (const SampleRoute& route : SampleRoutes) {
            AddRoute(marks, ProjectPoint(world, route.from), ProjectPoint(world, route.to));
        }
    }
    return marks;
}

FrameContent Content(std::int32_t zeroX, bool routes, bool coast) {
    FrameContent content;
    content.imageShown = true;
    content.background = 0xFFF0F0F0;
    content.colour = {220, 0, 0};
    content.marks = BenchMarks(zeroX, routes);
    if (coast) {
        content.coastline = CoastlinePixels(World(zeroX));
        content.coastlineColour = ContrastingColour(content.colour);
    }
    return content;
}

// One paint after a nudge, as the window makes it: the map, the background and the scale
// stay, the marks move a pixel, back and forth.
void PaintAfterNudges(benchmark::State& state, bool routes, bool coast) {
    LoadedMap map;
    const FrameContent contents[] = {Content(317, routes, coast), Content(318, routes, coast)};
    MapComposer composer(map.images);
    std::size_t next = 0;
    for (auto _ : state) {
        composer.Compose(contents[next]);
        next ^= 1;
        benchmark::DoNotOptimize(composer.Frame().constBits());
    }
}

void BM_Paint(benchmark::State& state) {
    PaintAfterNudges(state, state.range(0) != 0, false);
}
BENCHMARK(BM_Paint)->ArgName("routes")->Arg(1)->Arg(0);

// The same with the coastlines shown: the coasts move with the marks.
void BM_PaintCoastlines(benchmark::State& state) {
    PaintAfterNudges(state, true, true);
}
BENCHMARK(BM_PaintCoastlines);

// The first paint of a map: every key pixel replaced, then the marks.
void BM_PaintWhole(benchmark::State& state) {
    const QImage map = BenchMap();
    const OverlayMarks marks = BenchMarks(317, true);
    QImage frame;
    for (auto _ : state) {
        DrawTransparentMap(frame, map, 0xF0F0F0, {220, 0, 0}, marks);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaintWhole);

// The floor of a paint: the frame's bytes copied once.
void BM_PaintWholeFloor(benchmark::State& state) {
    state.SetLabel("memcpy of the frame");
    const QImage map = BenchMap();
    std::vector<unsigned char> target(static_cast<std::size_t>(map.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(target.data(), map.constBits(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintWholeFloor);

// The floor of one paint after a nudge: a copy of the rows that paint changes, found by
// comparing the two frames it alternates between, one memcpy for each run of changed rows.
void BM_PaintFloor(benchmark::State& state) {
    state.SetLabel("memcpy of the rows the paint changes");
    LoadedMap map;
    QImage frames[2];
    for (int i = 0; i < 2; ++i) {
        MapComposer composer(map.images);
        composer.Compose(Content(317 + i, state.range(0) != 0, false));
        frames[i] = composer.Frame().copy();
    }
    std::vector<std::pair<int, int>> bands;  // first row, rows
    const auto rowBytes = static_cast<std::size_t>(frames[0].bytesPerLine());
    for (int y = 0; y < frames[0].height(); ++y) {
        if (std::memcmp(frames[0].constScanLine(y), frames[1].constScanLine(y), rowBytes) != 0) {
            if (!bands.empty() && bands.back().first + bands.back().second == y) {
                ++bands.back().second;
            } else {
                bands.emplace_back(y, 1);
            }
        }
    }
    QImage target = frames[0].copy();
    std::size_t next = 1;
    for (auto _ : state) {
        for (const auto& [first, rows] : bands) {
            std::memcpy(target.scanLine(first), frames[next].constScanLine(first),
                        rowBytes * static_cast<std::size_t>(rows));
        }
        next ^= 1;
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintFloor)->ArgName("routes")->Arg(1)->Arg(0);

}  // namespace
