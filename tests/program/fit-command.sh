#!/usr/bin/env bash
# map-utility --fit NAME [--write] as a user runs it, with no display: its bytes on standard
# output, its one line on standard error, and its exit statuses.
#   fit-command.sh PROGRAM MAPS_FOLDER
set -euo pipefail
program=$1
maps=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/map-utility"
cp "$maps/World.jpg" "$maps/World.cfg" "$work/"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "FAIL: $*" >&2; exit 1; }

# A plain picture (a BMP, told by its content whatever the name says) with World's calibration.
python3 - "$work/Plain.jpg" <<'PY'
import struct, sys
w, h = 635, 292
row = bytes([160, 90, 40]) * w + b"\0" * ((4 - w * 3 % 4) % 4)
pixels = row * h
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
cp "$work/World.cfg" "$work/Plain.cfg"
printf 'LongitudeZeroInPixel    =317\r\n' >"$work/Broken.cfg"
cp "$work/World.jpg" "$work/Broken.jpg"

cd "$work"
status=0
./map-utility --fit World >out 2>err || status=$?
[ "$status" = 0 ] || fail "fit World: status $status"
grep -qP '^LongitudeZeroInPixel    =31[78]\r\nLatitudeZeroInPixel     =14[567]\r\nPixelRatioPerDegreeX    =1\.76\d\d\r\nPixelRatioPerDegreeY    =1\.62\d\d\r\n\z' -z out ||
    fail "fit World: unexpected output: $(od -c out | head)"
[ "$(wc -l <err)" = 1 ] && grep -q '% of the coastline found an edge' err || fail "fit World: $(cat err)"
cmp -s World.cfg "$maps/World.cfg" || fail "fit World without --write changed World.cfg"

status=0
./map-utility --fit World --write >out2 2>err || status=$?
[ "$status" = 0 ] || fail "fit World --write: status $status"
cmp -s out out2 || fail "fit World --write printed another calibration"
cmp -s out World.cfg || fail "World.cfg does not hold what was printed"

status=0
./map-utility --fit Plain >out 2>err || status=$?
[ "$status" = 1 ] || fail "fit Plain: status $status"
[ ! -s out ] || fail "fit Plain printed $(cat out)"
grep -qi 'no coastline can be trusted' err || fail "fit Plain: $(cat err)"
cmp -s Plain.cfg "$maps/World.cfg" || fail "fit Plain changed Plain.cfg"

for name in Nowhere Broken; do
    status=0
    ./map-utility --fit "$name" --write >out 2>err || status=$?
    [ "$status" = 2 ] || fail "fit $name: status $status"
    [ ! -s out ] && [ -s err ] || fail "fit $name: $(cat out err)"
done
# A file that fails is named, with what is wrong with it, on a line of its own.
grep -qx "$work/Broken.cfg: not a complete calibration" err || fail "fit Broken: $(cat err)"
echo "fit command: all cases passed"
