#!/usr/bin/env bash
# A script shown in the window: scripts/demo --script with a display (a virtual X server) runs the
# commands in goldapp's window one after another, pausing after each; the window shows where they led
# and stays open at the end until it is closed (Ctrl+Q). With --exit-after-script it closes by itself,
# and a failing line still ends the run with status 1, naming the line.
#   window_script.sh WORK PNG_PROBE
set -euo pipefail

# shellcheck source=../support/virtual_display.sh
source "$(dirname "$0")/../support/virtual_display.sh"
in_virtual_display "window script test" "xdotool xauth" "$0" "$@"
work=$2
probe=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
demo=""
trap '[ -n "$demo" ] && kill -KILL -- "-$demo" 2>/dev/null; true' EXIT
fail() { echo "FAILED: $*"; cat "$work/out" 2>/dev/null; exit 1; }
now() { date +%s.%N; }

# Past the welcome pages to the account tab: five commands, half a second after each.
printf 'page\npage\npage\ntab 我的\nexpect 您还未登录\n' >"$work/account.script"
setsid env GOLD_DEMO_HOME="$work/home" "$root/scripts/demo" --script "$work/account.script" --pause 0.5 \
    --snapshot-on-signal "$work/shot.png" >"$work/out" 2>&1 &
demo=$!
window=$(visible_window goldapp "$demo" "$work/out") || { echo "FAILED: no window"; exit 1; }
shown=$(now)
for _ in $(seq 1 600); do
    grep -q "account.script: passed (5 commands)" "$work/out" && break
    kill -0 "$demo" 2>/dev/null || fail "the demo ended before the script passed"
    sleep 0.05
done
grep -q "account.script: passed (5 commands)" "$work/out" || fail "the script did not pass"
took=$(awk -v a="$shown" -v b="$(now)" 'BEGIN { print b - a }')
awk -v t="$took" 'BEGIN { exit !(t >= 2.5) }' || fail "five commands with a pause of 0.5 s took only $took s"

# The window stays open at the end, showing the account tab selected.
sleep 0.5
kill -0 "$demo" 2>/dev/null || fail "the window closed at the end of the script"
pid=$(xdotool getwindowpid "$window")
kill -USR1 "$pid"
for _ in $(seq 1 50); do [ -f "$work/shot.png" ] && break; sleep 0.1; done
[ -f "$work/shot.png" ] || fail "no snapshot on SIGUSR1"
for tab in 0 1 2 3; do
    count=$("$probe" "$work/shot.png" $((tab * 375 / 2)) 1236 187 98)
    if [ "$tab" = 3 ]; then [ "$count" -gt 40 ] || fail "the account tab is not shown selected"; fi
    if [ "$tab" != 3 ]; then [ "$count" -le 40 ] || fail "tab $tab is shown selected"; fi
done

# Ctrl+Q closes it; the demo ends with the script's status.
xdotool windowfocus --sync "$window" key ctrl+q
status=0
wait "$demo" || status=$?
demo=""
[ "$status" -eq 0 ] || fail "the demo ended with $status after Ctrl+Q"

# With --exit-after-script the window closes by itself; a failing line gives status 1.
printf 'expect 首页\nexpect 没有这个\n' >"$work/failing.script"
status=0
timeout 60 env GOLD_DEMO_HOME="$work/home" "$root/scripts/demo" --script "$work/failing.script" --pause 0.1 \
    --exit-after-script >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a failing script in the window ended with $status"
grep -q "failing.script:2: expect 没有这个: not visible" "$work/out" || fail "the failing line was not named"
echo "window script test passed: the script ran in the window in $took s, which stayed open until Ctrl+Q"
