#!/usr/bin/env bash
# The real program on a real (virtual) X server, started on a FOLDER whose name is not UTF-8:
# a nudge and Write change the map of that folder, byte for byte the folder named, and not the
# one beside the program.
#   folder-argument.sh <program>
set -euo pipefail
program=$1
for tool in Xvfb xdotool; do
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
folder=$work/$'Kart\xe9n'
mkdir "$work/lib" "$folder"
cp "$program" "$work/lib/map-utility"
cp "$maps/World.cfg" "$maps/World.jpg" "$work/lib/"
cp "$maps/World.cfg" "$maps/World.jpg" "$folder/"
zero_y=$(sed -n 's/^LatitudeZeroInPixel *=\([0-9-]*\).*/\1/p' "$maps/World.cfg")

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$work/lib/map-utility" "$folder" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Vantorra map utility" | head -n 1)
sleep 0.5
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click 410 343  # up
click 541 375  # Write change to current CFG

holds() { tr -d '\r' <"$1" | grep -qx "LatitudeZeroInPixel *=$2"; }
for _ in $(seq 100); do holds "$folder/World.cfg" $((zero_y - 1)) && break; sleep 0.1; done
holds "$folder/World.cfg" $((zero_y - 1)) ||
    { echo "FAIL: FOLDER's World.cfg was not written"; cat "$folder/World.cfg" "$work/program.log"; exit 1; }
cmp -s "$maps/World.cfg" "$work/lib/World.cfg" ||
    { echo "FAIL: the World.cfg beside the program changed"; exit 1; }
echo "the write landed in the folder named"
