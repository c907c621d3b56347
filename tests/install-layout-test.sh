#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there: the link in
# bin/ that answers --version, the program beside its maps, the icons at every size, and the
# desktop entry and AppStream metadata, which their validators must accept. Exits 77 (skipped)
# after the other checks when a validator is not installed.
#   install-layout-test.sh <build folder> <version> <id>
set -euo pipefail
build=$1 version=$2 id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

link=$prefix/bin/map-utility
[ -L "$link" ] || fail "bin/map-utility is not a symbolic link"
[ "$(readlink "$link")" = ../lib/map-utility/map-utility ] ||
    fail "bin/map-utility points at $(readlink "$link"), not ../lib/map-utility/map-utility"
[ -x "$prefix/lib/map-utility/map-utility" ] || fail "no program in lib/map-utility/"
for map in World.cfg World.jpg; do
    [ -f "$prefix/lib/map-utility/$map" ] || fail "no $map beside the installed program"
done
answer=$("$link" --version) || fail "bin/map-utility --version failed"
[ "$answer" = "map-utility $version" ] ||
    fail "bin/map-utility --version said '$answer', not 'map-utility $version'"

for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no icon at ${size}x${size}"
    # a PNG's width and height are the big-endian words at bytes 16 and 20
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no share/applications/$id.desktop"
[ -f "$metainfo" ] || fail "no share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
skipped=0
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
else
    echo "desktop-file-validate is not installed (desktop-file-utils)"
    skipped=1
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null ||
        fail "appstreamcli refused $metainfo: $(appstreamcli validate --no-net "$metainfo")"
else
    echo "appstreamcli is not installed (appstream)"
    skipped=1
fi
[ "$skipped" = 0 ] || exit 77
