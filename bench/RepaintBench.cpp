#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <vector>

#include "shell/MapWidget.h"
#include "shell/ToolWindow.h"

namespace {

using namespace maputil;

// Counts the map view's paints, so that a benchmark that painted nothing cannot pass.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    std::int64_t paints = 0;
};

// The whole repaint after one nudge, as the user sees it: the command as the nudge buttons
// give it, the controller's scene, the frame, the readouts, and the window's backing store
// painted. The real window, opened on the shipped maps beside the benchmark, with Rome and
// London typed in and the routes shown, on the offscreen platform.
void BM_Repaint(benchmark::State& state) {
    ToolWindow window;
    ToolDialog& dialog = window.Dialog();
    if (!dialog.OpenTool(QCoreApplication::applicationFilePath().toStdString())) {
        state.SkipWithError("no map beside the benchmark (run it through bench/run-benchmarks)");
        return;
    }
    window.Controller().SetPointText(0, "12.5054", "41.8901");
    window.Controller().SetPointText(1, "-0.1264", "51.5086");
    window.Controller().SetRoutesShown(state.range(0) != 0);
    dialog.Render();
    dialog.show();
    QApplication::processEvents();
    PaintCounter counter;
    dialog.MapView()->installEventFilter(&counter);
    bool right = true;
    for (auto _ : state) {
        // Back and forth, so that every frame differs from the one before it and the history
        // stays on one map.
        window.Controller().Nudge(right ? NudgeDirection::Right : NudgeDirection::Left, {});
        dialog.Render();
        // Paints what the render left dirty into the backing store and flushes it, now.
        dialog.repaint(dialog.MapView()->geometry().united(dialog.childrenRect()));
        right = !right;
    }
    if (counter.paints < state.iterations()) {
        state.SkipWithError("the map view was not painted on every nudge");
    }
    dialog.MapView()->removeEventFilter(&counter);
    dialog.CloseTool();
}
BENCHMARK(BM_Repaint)->ArgName("routes")->Arg(1)->Arg(0);

// The floor: the frame's bytes copied once, and the frame drawn once with QPainter onto an
// image of the map view's size in the offscreen backing store's format, a painter begun and
// ended as for every paint.
void BM_RepaintFloor(benchmark::State& state) {
    QImage frame(635, 292, QImage::Format_RGB32);
    frame.fill(qRgb(30, 90, 160));
    QImage target(frame.size(), QImage::Format_RGB32);
    std::vector<unsigned char> copy(static_cast<std::size_t>(frame.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.constBits(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        QPainter painter(&target);
        painter.drawImage(0, 0, frame);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RepaintFloor);

}  // namespace
