#!/usr/bin/env bash
# Checks the Debian package that tools/make-deb built: its name, version and architecture, the
# runtime dependencies it declares, and its files, exactly those of the installed layout, owned
# by root and writable by root alone.
#   deb-contents.sh <package.deb> <version> <id>
set -euo pipefail
deb=$1 version=$2 id=$3
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = map-utility ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture: $(field Architecture)"
# Qt 6 Widgets and what it stands on, TurboJPEG, the platform plugins that show the window,
# and the font it is laid out for.
depends=$(field Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libturbojpeg0 qt6-qpa-plugins \
    fonts-liberation2; do
    [[ ", $depends," =~ ,\ $package(t64)?[[:space:]\(,] ]] || fail "Depends does not name $package: $depends"
done

# Every file and link, without the folders that hold them.
expected=(
    "/usr/bin/map-utility -> ../lib/map-utility/map-utility"
    /usr/lib/map-utility/Europe.cfg
    /usr/lib/map-utility/Europe.jpg
    /usr/lib/map-utility/World.cfg
    /usr/lib/map-utility/World.jpg
    /usr/lib/map-utility/map-utility
    "/usr/share/applications/$id.desktop"
    /usr/share/icons/hicolor/{128x128,16x16,256x256,32x32,48x48,64x64}/apps/"$id.png"
    "/usr/share/metainfo/$id.metainfo.xml"
)
listing=$(dpkg-deb -c "$deb")
# mode owner size date time name [-> target]
actual=$(awk '$1 !~ /^d/ {
        sub(/^\./, "", $6); line = $6
        for (i = 7; i <= NF; i++) line = line " " $i
        print line
    }' <<<"$listing" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "the files differ from the installed layout:
$(diff <(echo "$wanted") <(echo "$actual") || true)"
awk '$2 != "root/root" { print "FAIL: not owned by root: " $0; bad = 1 } END { exit bad }' \
    <<<"$listing" || failed=1
awk '$1 !~ /^l/ && (substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w") {
        print "FAIL: writable by others: " $0; bad = 1
    } END { exit bad }' <<<"$listing" || failed=1
grep -q '^-rwxr-xr-x .* ./usr/lib/map-utility/map-utility$' <<<"$listing" ||
    fail "the program is not executable"
exit "$failed"
