#!/usr/bin/env bash
# Makes the coastline table again from GSHHG and compares it with the committed one.
#   coastline-table-test.sh SOURCE_DIR OUTPUT
set -euo pipefail
if ! command -v gmt >/dev/null || ! command -v python3 >/dev/null ||
    [ ! -f /usr/share/gmt-gshhg/binned_GSHHS_i.nc ]; then
    echo "gmt or gmt-gshhg-low is not installed" >&2
    exit 77
fi
"$1/tools/make-coastline-table" "$2" >/dev/null
diff -q "$1/resources/CoastlineTable.cpp" "$2"
