#!/usr/bin/env bash
# A data folder that cannot be made stops Tidewatch at once with a message on
# standard error and a failure status.
set -uo pipefail
tidewatch=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

touch "$tmp/not-a-folder"
# Its own runtime folder, so a Tidewatch running elsewhere cannot answer in its place.
mkdir -m 700 "$tmp/run"
HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/not-a-folder" QT_QPA_PLATFORM=offscreen \
    timeout 60 "$tidewatch" >"$tmp/out" 2>"$tmp/err"
status=$?

if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "expected a failure status, got $status"
    exit 1
fi
if ! grep -q '^Database init failed: ' "$tmp/err"; then
    echo "missing message; stderr was:"
    cat "$tmp/err"
    exit 1
fi
echo "ok: status $status, $(head -n1 "$tmp/err")"
