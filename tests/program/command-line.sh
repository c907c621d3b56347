#!/usr/bin/env bash
# The real program's answers to its command line, with no window system at all: a refusal, a
# version or the help must come without one, and a window that opened instead would end in
# Qt's failure to find a display (or, should there be one, in the time limit).
#   command-line.sh <program> <version>
set -uo pipefail
program=$1 version=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        XDG_DATA_HOME="$work/data" timeout 20 "$@" >"$work/out" 2>"$work/err"
}

# status | the stream that must match (out or err) | an extended pattern | arguments
cases=(
    "2|err|^map-utility: unknown option '--bogus'$|--bogus"
    "2|err|^map-utility: unknown option '-x'$|maps -x"
    "2|err|^map-utility: unknown option '-platform=offscreen'$|-platform=offscreen"
    "2|err|^map-utility: more than one FOLDER: 'b'$|a b"
    "2|err|^map-utility: option '-style' needs a value$|maps -style"
    "2|err|^map-utility: option '--fit' needs a map's NAME$|--fit"
    "0|out|^map-utility $version$|--version"
    # Qt is handed the option with its value: its own failure names the platform.
    "134|err|\"no-such-platform\"|-platform no-such-platform maps"
)
ulimit -c 0
for row in "${cases[@]}"; do
    IFS='|' read -r status stream pattern arguments <<<"$row"
    # shellcheck disable=SC2086 # the arguments are words
    run "$program" $arguments
    got=$?
    [ "$got" = "$status" ] || fail "'$arguments': status $got, not $status: $(cat "$work/err")"
    grep -Eq -- "$pattern" "$work/$stream" ||
        fail "'$arguments': no line of std$stream matches $pattern: $(cat "$work/$stream")"
    if [ "$status" = 2 ]; then
        grep -qx "Usage: map-utility \[OPTION\]... \[FOLDER\]" "$work/err" ||
            fail "'$arguments': no usage line on stderr"
        [ ! -s "$work/out" ] || fail "'$arguments': wrote to stdout: $(cat "$work/out")"
    fi
done

# --help names the folder the maps are read from: the program's own while it can be written
# there, the user's map folder otherwise, which asking for help does not make.
mkdir "$work/lib"
cp "$program" "$work/lib/map-utility"
run "$work/lib/map-utility" --help
grep -qx "  $work/lib" "$work/out" || fail "--help beside a writable folder: $(cat "$work/out")"
chmod a-w "$work/lib"
run "$work/lib/map-utility" --help
grep -qx "  $work/data/map-utility/maps" "$work/out" ||
    fail "--help beside a read-only folder: $(cat "$work/out")"
[ ! -e "$work/data" ] || fail "--help made the user's map folder"
exit "$failed"
