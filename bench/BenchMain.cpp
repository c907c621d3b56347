#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

// Image plugins want an application object, and the repaint benchmark opens the real window,
// offscreen.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
