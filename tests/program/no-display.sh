#!/usr/bin/env bash
# The real program started with no display and nothing else in its environment: one line that
# says the window needs a display, status 1, and no abort. Where a platform without a display
# is asked for (-platform offscreen, QT_QPA_PLATFORM=offscreen) it still starts.
#   no-display.sh <program>
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# Nothing but PATH, and the sanitizers' options of a sanitizer build, which name no display.
clean=(env -i PATH="$PATH" ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS}
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS})

"${clean[@]}" "$program" >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne 1 ]; then
    echo "FAIL: status $status, not 1"
    failed=1
fi
if [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q "the window needs a display" "$work/err"; then
    echo "FAIL: stderr is not the one line that says the window needs a display:"
    cat "$work/err"
    failed=1
fi

# Started, the tool stays open until it is told to close: still running after two seconds.
for start in "-platform offscreen" "QT_QPA_PLATFORM=offscreen"; do
    if [ "${start#-}" != "$start" ]; then
        "${clean[@]}" XDG_RUNTIME_DIR="$work" timeout 2 "$program" $start >/dev/null 2>&1
    else
        "${clean[@]}" XDG_RUNTIME_DIR="$work" "$start" timeout 2 "$program" >/dev/null 2>&1
    fi
    status=$?
    if [ "$status" -ne 124 ]; then
        echo "FAIL: with $start the program ended with status $status instead of running"
        failed=1
    fi
done
exit "$failed"
