"""Where the run builds and what it runs with: the build folder, the quick run, the tool's
build and the checks that stop the run with a message."""
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.join(ROOT, "build-bench")
BENCH = os.path.join(BUILD, "bench")
QUICK = "--quick" in sys.argv

# Every wait of the run ends: a program that shows no window fails the run instead of hanging.
MICRO_TIMEOUT_S = 900
SCREEN_TIMEOUT_S = 600



def fail(message):
    sys.exit(f"run-benchmarks: {message}")


def need(tool, why):
    if shutil.which(tool) is None:
        fail(f"'{tool}' is missing ({why}); tools/install-deps installs what the project needs")


def run(*command, **kwargs):
    try:
        return subprocess.run(command, check=True, cwd=ROOT, **kwargs)
    except subprocess.CalledProcessError as error:
        out = (error.stdout or b"") + (error.stderr or b"")
        text = out.decode(errors="replace") if isinstance(out, bytes) else out
        fail(f"'{' '.join(command)}' failed:\n{text[-4000:]}\n(a missing library? "
             "tools/install-deps installs what the project needs)")


def build():
    need("cmake", "to build")
    run("cmake", "-S", ".", "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release", "-DMAP_UTILITY_BENCH=ON",
        capture_output=True)
    run("cmake", "--build", BUILD, "-j", str(min(8, os.cpu_count() or 1)), "--target",
        "map_utility_bench", "map-utility", "screen_probe", "bare_window", "same_pixels_window",
        capture_output=True)
    # The benchmarks and the bare window read the maps beside them; the tool's own build puts
    # the sample maps beside map-utility where they are missing.
    for name in os.listdir(os.path.join(ROOT, "maps")):
        if name.endswith((".jpg", ".cfg")):
            shutil.copy(os.path.join(ROOT, "maps", name), BENCH)
    for name in ("World.jpg", "World.cfg"):
        if not os.path.exists(os.path.join(BUILD, name)):
            fail(f"{name} is not beside build-bench/map-utility")


def offscreen():
    return dict(os.environ, QT_QPA_PLATFORM="offscreen")
