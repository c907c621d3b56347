#!/usr/bin/env bash
# Installs the Debian package with apt-get, as a fresh machine would, and uses it as a user who
# is not root (a throwaway account made for the test): the program answers from the command
# line; its --help names the user's map folder; started from the desktop entry on a virtual X
# server, a nudge and Write land in that folder and leave the installed maps alone; started
# again, it reads what was written (a second nudge and Write give two pixels, not one). After
# `apt-get remove` the user's map folder is still there. Everything is undone at the end.
# Needs root; exits 77 (skipped) without it, without Xvfb or xdotool, or when a map-utility
# package is installed already (it stays untouched).
#   deb-install.sh <package.deb>
set -euo pipefail
deb=$(readlink -f "$1")
skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    exit 1
}
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
for tool in Xvfb xdotool runuser useradd flock; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# One such test at a time on the machine: they share the system's package.
exec 9>/var/lock/map-utility-package-test
flock 9
installed() { dpkg-query -W -f='${Status}' map-utility 2>/dev/null | grep -q "ok installed"; }
installed && skip "a map-utility package is installed already"

user=map-utility-test-$$
home=
pids=()
cleanup() {
    [ ! -f "${home:-}/program.pid" ] || pids+=("$(cat "$home/program.pid")")
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if installed; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq map-utility >/dev/null || true
    fi
    if id "$user" >/dev/null 2>&1; then
        userdel --remove "$user" 2>/dev/null || true
    fi
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
    >/dev/null || fail "apt-get install $deb failed"
useradd --create-home --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
maps=$home/.local/share/map-utility/maps
installed_cfg=/usr/lib/map-utility/World.cfg
before=$(cat "$installed_cfg")

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)

# As the user, in a login environment of their own, with the package's programs on the PATH.
as_user() {
    runuser -u "$user" -- env -i HOME="$home" USER="$user" PATH=/usr/local/bin:/usr/bin:/bin \
        DISPLAY="$display" XDG_RUNTIME_DIR="$home/runtime" "$@"
}
as_user mkdir -m 700 "$home/runtime"
for _ in $(seq 50); do as_user xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

[ "$(as_user map-utility --version)" = "map-utility $(dpkg-deb -f "$deb" Version)" ] ||
    fail "map-utility --version as $user: $(as_user map-utility --version 2>&1)"
as_user map-utility --help | grep -qx "  $maps" ||
    fail "--help does not name $maps: $(as_user map-utility --help)"

# Starts the tool as the desktop entry says, nudges the zero point up and writes it; waits
# until World.cfg in the user's map folder holds the zero y asked for, then closes the tool.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.vantorra.MapUtility.desktop)
holds_zero_y() { tr -d '\r' <"$maps/World.cfg" 2>/dev/null | grep -qx "LatitudeZeroInPixel *=$1"; }
nudge_and_write() {
    local zero_y=$1
    as_user bash -c '
        sh -c "exec $1" >"$HOME/run.log" 2>&1 &
        echo $! >"$HOME/program.pid"
        window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Vantorra map utility" |
            head -n 1)
        sleep 0.5
        xdotool mousemove --window "$window" 410 343 click 1  # up
        sleep 0.3
        xdotool mousemove --window "$window" 541 375 click 1  # Write change to current CFG
        sleep 0.3
    ' _ "$exec_line"
    for _ in $(seq 100); do holds_zero_y "$zero_y" && break; sleep 0.1; done
    kill "$(cat "$home/program.pid")" 2>/dev/null || true
    holds_zero_y "$zero_y" ||
        fail "the user's World.cfg does not hold zero y $zero_y: $(cat "$maps/World.cfg" 2>&1;
            cat "$home/run.log")"
}
zero_y=$(sed -n 's/^LatitudeZeroInPixel *=\([0-9-]*\).*/\1/p' "$installed_cfg")
nudge_and_write $((zero_y - 1))
[ "$(stat -c %U "$maps/World.cfg")" = "$user" ] || fail "World.cfg is not the user's"
nudge_and_write $((zero_y - 2))
[ "$(cat "$installed_cfg")" = "$before" ] || fail "the installed World.cfg changed"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq map-utility >/dev/null ||
    fail "apt-get remove failed"
holds_zero_y $((zero_y - 2)) ||
    fail "apt-get remove took the user's map folder"
echo "installed, written as $user into $maps, read back, removed; the user's maps stay"
