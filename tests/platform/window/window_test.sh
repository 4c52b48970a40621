#!/usr/bin/env bash
# Starts a program's desktop window under a virtual X display, clicks a tab item with xdotool, and
# checks in the window's own snapshots (written on SIGUSR1) that the selected tab changed.
#   window_test.sh fixture WINDOW_FIXTURE_APP PNG_PROBE   the platform's fixture tab frame
#   window_test.sh goldapp DEMO_SCRIPT PNG_PROBE          goldapp against the simulator (scripts/demo;
#                                                         BUILD_DIR names the build)
set -euo pipefail

# shellcheck source=../../support/virtual_display.sh
source "$(dirname "$0")/../../support/virtual_display.sh"
in_virtual_display "window test" "xdotool xauth" "$0" "$@"
kind=$2
program=$3
probe=$4
work=$(mktemp -d)
shot=$work/screen.png
if [ "$kind" = fixture ]; then
    "$program" --resources "$work" --snapshot "$shot" --scale 1 &
    class=window_fixture_app
else
    GOLD_DEMO_HOME=$work/home "$program" --snapshot-on-signal "$shot" &
    class=goldapp
fi
launcher=$!
pid=""
# The program first (scripts/demo waits for goldapp before it stops the simulator), then its launcher.
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    kill "$launcher" 2>/dev/null
    wait "$launcher" 2>/dev/null
    rm -rf "$work"
}
trap 'finish || true' EXIT

window=$(visible_window "$class" "$launcher" /dev/null) || exit 1
pid=$(xdotool getwindowpid "$window")
echo "window test: the window appeared ($SECONDS s)"
scale=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1] / 375 }')

# The iphone6 screen: 375 x 667 points, the tab bar's 49 points at the bottom, snapshots at scale 2.
snapshot() {
    rm -f "$shot"
    kill -USR1 "$pid"
    for _ in $(seq 1 50); do [ -f "$shot" ] && return 0; sleep 0.1; done
    return 1
}
# The tab item drawn in colour, or "none" when not exactly one is.
selected_tab() {
    local found=none count
    for tab in 0 1 2 3; do
        count=$("$probe" "$shot" $((tab * 375 / 2)) 1236 187 98)
        if [ "$count" -gt 40 ]; then
            [ "$found" = none ] || { echo none; return; }
            found=$tab
        fi
    done
    echo "$found"
}
# Tries an action until the screen shows tab $1 selected (the input and the snapshot signal reach the
# program by different ways, and a toast may swallow a tap while it shows).
until_selected() {
    local want=$1
    shift
    echo "window test: waiting for tab $want ($SECONDS s)"
    for _ in $(seq 1 40); do
        [ $# -gt 0 ] && "$@"
        snapshot && [ "$(selected_tab)" = "$want" ] && return 0
        sleep 0.25
    done
    echo "tab $want is not shown selected (seen: $(selected_tab))"
    return 1
}
at() { echo "$(awk -v p="$1" -v s="$scale" 'BEGIN { printf "%d", p * s }')"; }
click_tab() { xdotool mousemove --window "$window" "$(at $((375 * (2 * $1 + 1) / 8)))" "$(at 640)" click 1; }
swipe_left() {
    xdotool mousemove --window "$window" "$(at 300)" "$(at 300)" mousedown 1 \
        mousemove --window "$window" "$(at 200)" "$(at 300)" mousemove --window "$window" "$(at 40)" "$(at 300)" mouseup 1
}

if [ "$kind" = goldapp ]; then
    # A first start shows the welcome pages over the tabs: swipe past them.
    until_selected 0 swipe_left
else
    until_selected 0
fi
until_selected 3 click_tab 3
echo "window test passed: the click selected the fourth tab"
