#!/usr/bin/env bash
# The committed city table is what tools/make-city-table makes of the installed tzdata, where
# that is the tzdata the table names; another version is skipped (77): its zones may differ.
#   city-table-test.sh <source folder>
set -euo pipefail
root=$1
zones=/usr/share/zoneinfo/zone1970.tab
[ -f "$zones" ] || { echo "no tzdata installed"; exit 77; }
installed=$(sed -n '1s/^# version //p' /usr/share/zoneinfo/tzdata.zi 2>/dev/null || true)
committed=$(sed -n '1s/.* from tzdata \([^ ]*\) .*/\1/p' "$root/resources/CityTable.cpp")
if [ "$installed" != "$committed" ]; then
    echo "tzdata $installed is installed, the table is made from $committed"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/make-city-table" --output "$work/CityTable.cpp" "$zones" >/dev/null
diff -u "$root/resources/CityTable.cpp" "$work/CityTable.cpp"
