#!/usr/bin/env bash
# The real program on a real X server, read through AT-SPI as a screen reader reads it: a
# session bus, the accessibility bus and its registry, and the tree the program exposes there.
# Skipped (77) only where AT-SPI cannot be started at all.
#   accessibility-tree-test.sh <program>
set -euo pipefail
program=$1
here=$(dirname "$(readlink -f "$0")")
for tool in Xvfb dbus-run-session xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "SKIP: at-spi-bus-launcher is not installed"; exit 77; }
# The system's Python, which the distribution's AT-SPI bindings are made for.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3 || echo python3)
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
    2>/dev/null || { echo "SKIP: the AT-SPI bindings for Python are not installed"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}" $(cat "$work/pids" 2>/dev/null); do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

cp "$program" "$work/map-utility"
cp "$here/../../maps/World.cfg" "$here/../../maps/World.jpg" "$work/"

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display XDG_RUNTIME_DIR=$work XDG_CACHE_HOME=$work/cache HOME=$work
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# A hang anywhere is a failure, not a wait.
status=0
timeout --kill-after=5 90 dbus-run-session -- \
    "$python" "$here/accessibility-tree.py" "$launcher" "$work/map-utility" "$work" || status=$?
[ "$status" -eq 124 ] && echo "FAIL: no answer within 90 s"
exit "$status"
