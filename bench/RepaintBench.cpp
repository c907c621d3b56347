#include <benchmark/benchmark.h>

#include <filesystem>

#include <QApplication>
#include <QImage>
#include <cstring>
#include <utility>
#include <vector>

#include "shell/MapWidget.h"
#include "shell/ToolAssembly.h"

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

// The window as a user has it: the real one, opened on the shipped maps beside the benchmark,
// with Rome and London typed in and the routes as asked, shown on the offscreen platform.
struct OpenWindow {
    explicit OpenWindow(benchmark::State& state) {
        const std::filesystem::path folder =
            std::filesystem::path(QCoreApplication::applicationFilePath().toStdString())
                .parent_path();
        // A warning would wait for a click that never comes: the benchmark says so instead.
        window.Prompts().SetMessageSink([](QMessageBox::Icon, const QString&, const QString&) {});
        if (!window.Dialog().OpenTool(folder)) {
            state.SkipWithError(
                "no map beside the benchmark (run it through bench/run-benchmarks)");
            return;
        }
        window.Controller().SetPointText(0, "12.5054", "41.8901");
        window.Controller().SetPointText(1, "-0.1264", "51.5086");
        window.Controller().SetRoutesShown(state.range(0) != 0);
        window.Dialog().Render();
        window.Dialog().show();
        QApplication::processEvents();
        // The first repaints after the window is shown are work of the start, not of a nudge.
        // Right and back, so the state is the one shown above.
        for (int i = 0; i < 2; ++i) {
            Nudge();
            window.Dialog().Render();
            QCoreApplication::sendPostedEvents(&window.Dialog(), QEvent::UpdateRequest);
        }
        opened = true;
    }
    ~OpenWindow() { window.Dialog().CloseTool(); }

    // Back and forth, so that every frame differs from the one before it and the history
    // stays on one map.
    void Nudge() {
        window.Controller().Nudge(right ? NudgeDirection::Right : NudgeDirection::Left, {});
        right = !right;
    }

    ToolAssembly window;
    bool opened = false;
    bool right = true;
};

// One whole repaint after a nudge. Not inlined, so that run-benchmarks can count the
// instructions of exactly this with callgrind's --toggle-collect.
[[gnu::noinline]] void RepaintAfterNudge(OpenWindow& open) {
    open.Nudge();
    open.window.Dialog().Render();
    // What the event loop does next: deliver what the render posted, which paints the regions
    // it marked dirty into the backing store and flushes it. All of it, as the loop does: Qt
    // drops the delivered entries from its queue only then, and a queue left to grow would
    // have every later call walk the entries of every earlier one.
    QCoreApplication::sendPostedEvents();
}

// The whole path after a nudge, as the user sees it: the command as the nudge buttons give
// it, the controller's scene, the frame, the readouts, and the window's backing store.
void BM_Repaint(benchmark::State& state) {
    OpenWindow open(state);
    if (!open.opened) {
        return;
    }
    PaintCounter counter;
    open.window.Dialog().MapView()->installEventFilter(&counter);
    for (auto _ : state) {
        RepaintAfterNudge(open);
    }
    if (counter.paints < state.iterations()) {
        state.SkipWithError("the map view was not painted on every nudge");
    }
    open.window.Dialog().MapView()->removeEventFilter(&counter);
}
BENCHMARK(BM_Repaint)->ArgName("routes")->Arg(1)->Arg(0);

// Parts of that path, for where its time goes: the nudge and the scene alone, then with the
// window's render (frame composed, readouts set) but nothing painted.
void BM_NudgeToScene(benchmark::State& state) {
    OpenWindow open(state);
    for (auto _ : state) {
        open.Nudge();
        benchmark::DoNotOptimize(open.window.Controller().CurrentScene());
    }
}
BENCHMARK(BM_NudgeToScene)->ArgName("routes")->Arg(1);

void BM_NudgeToRender(benchmark::State& state) {
    OpenWindow open(state);
    for (auto _ : state) {
        open.Nudge();
        open.window.Dialog().Render();
    }
    // The paints left pending are dropped with the window: not part of what is measured.
}
BENCHMARK(BM_NudgeToRender)->ArgName("routes")->Arg(1);

// The floor: a copy of the rows of the window that a repaint after a nudge changes, found by
// comparing the window as drawn before and after one, a memcpy for each run of changed rows.
void BM_RepaintFloor(benchmark::State& state) {
    state.SetLabel("memcpy of the window's rows a repaint changes");
    OpenWindow open(state);
    if (!open.opened) {
        return;
    }
    QImage windows[2];
    for (QImage& window : windows) {
        RepaintAfterNudge(open);
        window = open.window.Dialog().grab().toImage();
    }
    std::vector<std::pair<int, int>> bands;  // first row, rows
    const auto rowBytes = static_cast<std::size_t>(windows[0].bytesPerLine());
    for (int y = 0; y < windows[0].height(); ++y) {
        if (std::memcmp(windows[0].constScanLine(y), windows[1].constScanLine(y), rowBytes) != 0) {
            if (!bands.empty() && bands.back().first + bands.back().second == y) {
                ++bands.back().second;
            } else {
                bands.emplace_back(y, 1);
            }
        }
    }
    if (bands.empty()) {
        state.SkipWithError("a nudge changed no row of the window");
        return;
    }
    QImage target = windows[0].copy();
    std::size_t next = 1;
    for (auto _ : state) {
        for (const auto& [first, rows] : bands) {
            std::memcpy(target.scanLine(first), windows[next].constScanLine(first),
                        rowBytes * static_cast<std::size_t>(rows));
        }
        next ^= 1;
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RepaintFloor)->ArgName("routes")->Arg(1)->Arg(0);

}  // namespace
