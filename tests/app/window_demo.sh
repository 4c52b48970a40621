#!/usr/bin/env bash
# Runs scripts/demo with a display (a virtual X server): goldapp opens its window titled "Quorvel". A
# SIGTERM sent to the demo script alone, as a service manager sends it, stops both programs: goldapp
# ends its run loop and writes its user defaults, the script stops the simulator. Then goldapp started
# with an ignored SIGINT (as a non-interactive shell starts a background job) still ends cleanly on it,
# and ignores a SIGUSR1 (it writes snapshots on it only when started with --snapshot-on-signal).
#   window_demo.sh DEMO_HOME
set -euo pipefail

# shellcheck source=../support/virtual_display.sh
source "$(dirname "$0")/../support/virtual_display.sh"
in_virtual_display "window demo" "xdotool xauth curl" "$0" "$@"
home=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$home"
out=$(mktemp)
demo=""
app=""
trap '[ -n "$demo" ] && kill -KILL -- "-$demo" 2>/dev/null; [ -n "$app" ] && kill -KILL "$app" 2>/dev/null; rm -f "$out"' EXIT

# The pid of the visible goldapp window of the program with pid $1, waited for.
window_pid() {
    local window
    window=$(visible_window goldapp "$1" "$out") || exit 1
    [ "$(xdotool getwindowname "$window")" = "Quorvel" ] || { echo "the window has another title" >&2; exit 1; }
    xdotool getwindowpid "$window"
}
# Waits up to 30 seconds for a process to end; false if it is still there.
ended() {
    for _ in $(seq 1 300); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

# A process group of its own, as a terminal gives a command; the signal goes to the script alone.
setsid env GOLD_DEMO_HOME="$home" "$root/scripts/demo" >"$out" 2>&1 &
demo=$!
app=$(window_pid "$demo")
address=$(grep -o 'http://127.0.0.1:[0-9]*' "$out" | head -n 1)
[ -n "$address" ] || { echo "the simulator's address was not printed"; cat "$out"; exit 1; }
kill -TERM "$demo"
ended "$demo" || { echo "the demo did not end"; cat "$out"; exit 1; }
demo=""
ended "$app" || { echo "goldapp is still running after the demo ended"; exit 1; }
app=""
[ -f "$home/app/UserDefaults.json" ] || { echo "no user defaults were written"; cat "$out"; exit 1; }
if curl -s -o /dev/null --max-time 2 "$address/health"; then echo "the simulator still answers"; exit 1; fi

# An inherited ignored SIGINT does not keep goldapp from ending cleanly on SIGINT; SIGUSR1 to a window
# started without --snapshot-on-signal is ignored.
data=$home/ignored-int
echo '{"gatewayBaseURL": "http://127.0.0.1:9/PelloranGateWay", "versionHostURL": "http://127.0.0.1:9"}' >"$home/offline.json"
(trap '' INT; exec "${BUILD_DIR:-$root/build}/app/goldapp" --data-dir "$data" --settings "$home/offline.json") >"$out" 2>&1 &
app=$!
[ "$(window_pid "$app")" = "$app" ] || { echo "another window appeared"; exit 1; }
kill -USR1 "$app"
sleep 0.5
kill -0 "$app" 2>/dev/null || { echo "SIGUSR1 ended goldapp"; cat "$out"; exit 1; }
grep -q "SIGUSR1 ignored" "$out" || { echo "the ignored SIGUSR1 was not said"; cat "$out"; exit 1; }
kill -INT "$app"
ended "$app" || { echo "goldapp ignored SIGINT"; exit 1; }
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || { echo "goldapp ended with $status"; cat "$out"; exit 1; }
[ -f "$data/UserDefaults.json" ] || { echo "no user defaults were written on SIGINT"; cat "$out"; exit 1; }
echo "window demo passed: the window opened; SIGTERM to the demo and SIGINT to goldapp ended the programs cleanly"
