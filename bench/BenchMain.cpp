#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

// Image plugins want an application object; no window is opened.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
