#!/usr/bin/env bash
# Starts the fixture tab window under a virtual X display, clicks the third tab item with xdotool,
# and checks in the window's own snapshots (written on SIGUSR1) that the selected tab changed.
#   window_test.sh WINDOW_PROGRAM PNG_PROBE
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
    for tool in xvfb-run xdotool xauth; do
        command -v "$tool" >/dev/null || { echo "window test skipped: $tool is not installed"; exit 77; }
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$@"
fi
shift
program=$1
probe=$2
work=$(mktemp -d)
"$program" --resources "$work" --snapshot "$work/screen.png" --scale 1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

window=$(timeout 60 xdotool search --sync --onlyvisible --name goldapp-fixture-window | head -n 1)
[ -n "$window" ] || { echo "the window did not appear"; exit 1; }

# Points of the iphone6 screen: four tab items across 375 points, their icons' centres at y 635.5.
# Snapshots are at the device scale of 2.
tab_x() { echo $(( (375 * (2 * $1 + 1)) / 8 )); }
tint=f08200
grey=919191

# Takes snapshots until the pixel at the centre of tab $1's icon is colour $2 (the click and the
# snapshot signal reach the program by different ways, so a snapshot may come before the click).
expect_tab_colour() {
    local x=$(( $(tab_x "$1") * 2 )) y=1271
    for _ in $(seq 1 50); do
        rm -f "$work/screen.png"
        kill -USR1 "$pid"
        for _ in $(seq 1 50); do [ -f "$work/screen.png" ] && break; sleep 0.1; done
        if [ -f "$work/screen.png" ] && "$probe" "$work/screen.png" "$x" "$y" "$2" >/dev/null; then return 0; fi
    done
    echo "tab $1 is not shown in colour $2: $("$probe" "$work/screen.png" "$x" "$y" "$2" || true)"
    return 1
}

expect_tab_colour 0 "$tint"
expect_tab_colour 2 "$grey"

xdotool mousemove --window "$window" "$(tab_x 2)" 640 click 1

expect_tab_colour 2 "$tint"
expect_tab_colour 0 "$grey"
echo "window test passed: the click selected the third tab"
