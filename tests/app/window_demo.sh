#!/usr/bin/env bash
# Runs scripts/demo with a display (a virtual X server): goldapp opens its window titled "金账户"; a
# termination signal to the demo's process group closes it, goldapp keeps its data folder and the demo
# stops the simulator.
#   window_demo.sh DEMO_HOME
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
    for tool in xvfb-run xdotool xauth curl; do
        command -v "$tool" >/dev/null || { echo "window demo skipped: $tool is not installed"; exit 77; }
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$@"
fi
home=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$home"
out=$(mktemp)
demo=""
trap '[ -n "$demo" ] && kill -KILL -- "-$demo" 2>/dev/null; rm -f "$out"' EXIT
# A process group of its own, as a terminal gives a command.
setsid env GOLD_DEMO_HOME="$home" "$root/scripts/demo" >"$out" 2>&1 &
demo=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --class goldapp | head -n 1)
[ -n "$window" ] || { echo "the window did not appear"; cat "$out"; exit 1; }
[ "$(xdotool getwindowname "$window")" = "金账户" ] || { echo "the window has another title"; exit 1; }
address=$(grep -o 'http://127.0.0.1:[0-9]*' "$out" | head -n 1)
[ -n "$address" ] || { echo "the simulator's address was not printed"; cat "$out"; exit 1; }

# The group's termination: the window closes, the script stops the simulator.
kill -TERM -- "-$demo"
for _ in $(seq 1 300); do kill -0 "$demo" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$demo" 2>/dev/null; then echo "the demo did not end"; cat "$out"; exit 1; fi
demo=""
[ -f "$home/app/UserDefaults.json" ] || { echo "no user defaults were written"; exit 1; }
if curl -s -o /dev/null --max-time 2 "$address/health"; then echo "the simulator still answers"; exit 1; fi
echo "window demo passed: the window opened and closed, the simulator stopped"
