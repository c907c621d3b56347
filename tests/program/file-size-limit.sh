#!/usr/bin/env bash
# The real program, started under a file-size limit far below a calibration file's size and
# with SIGXFSZ at its default, on a real X server: a nudge and Write must give the write
# warning and leave the program running and the file as it was, never kill the program.
#   file-size-limit.sh <program>
set -euo pipefail
program=$1
for tool in Xvfb xdotool prlimit; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

maps=$(dirname "$(readlink -f "$0")")/../../maps
cp "$program" "$work/map-utility"
cp "$maps/World.cfg" "$maps/World.jpg" "$work/"
before=$(cat "$work/World.cfg")

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The shell's own disposition must not leak into the program: reset SIGXFSZ to its default.
# Its output goes through a pipe, which no file-size limit applies to.
(trap - XFSZ; exec prlimit --fsize=40 -- "$work/map-utility") > >(cat >"$work/program.log") 2>&1 &
program_pid=$!
pids+=("$program_pid")

window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Vantorra map utility" | head -n 1)
sleep 0.5
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click 410 343  # up
click 541 375  # Write change to current CFG

if ! timeout 10 xdotool search --sync --onlyvisible --name "^Error Map$" >/dev/null; then
    status=running
    kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid" || status="exited with $?"; }
    echo "FAIL: no write warning; the program $status"
    cat "$work/program.log"
    exit 1
fi
if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "FAIL: the program died"
    exit 1
fi
if [ "$(cat "$work/World.cfg")" != "$before" ]; then
    echo "FAIL: World.cfg changed"
    exit 1
fi
echo "the write failed with its warning; the program runs on; World.cfg is whole"
