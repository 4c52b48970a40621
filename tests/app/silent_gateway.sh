#!/usr/bin/env bash
# A gateway that accepts connections and never answers, with httpTimeoutSeconds 6: the tour says once,
# after 3 s, that it is still waiting for the gateway at its address, then gives up at the first
# request that times out, with status 1 and one line naming the request's address and the time it
# waited, within about the time-out (not a time-out for each request the application sends next); a
# script run says the same two lines once and stops; scripts/demo --settings naming that gateway does
# the same, starting no simulator, with advice that fits a gateway of the user's own.
#   silent_gateway.sh GOLDAPP WORK     (BUILD_DIR: the build whose programs the demo runs)
set -uo pipefail
goldapp=$1
work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"
listener=""
trap '[ -n "$listener" ] && kill "$listener" 2>/dev/null; wait 2>/dev/null' EXIT

# Accepts every connection, keeps it open and sends nothing.
python3 -c '
import socket, sys
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(64)
with open(sys.argv[1] + ".part", "w") as out:
    out.write(str(listener.getsockname()[1]))
import os
os.rename(sys.argv[1] + ".part", sys.argv[1])
held = []
while True:
    held.append(listener.accept()[0])
' "$work/port" &
listener=$!
for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "FAILED: the silent listener did not start"; exit 1; }
address=http://127.0.0.1:$(cat "$work/port")
timeout_seconds=6
printf '{"gatewayBaseURL": "%s/PelloranGateWay", "versionHostURL": "%s", "newsHostURL": "%s", "httpTimeoutSeconds": %s}' \
  "$address" "$address" "$address" "$timeout_seconds" >"$work/settings.json"
printf 'page\npage\npage\ntab 我的\n' >"$work/tabs.script"

# gives_up WHAT COMMAND...: the run ends with status 1 within 2.5 time-outs (a time-out for each request
# sent after the first would take 3 and more), saying once that it is still waiting, then once that the
# first request got no answer within the time it really waited, at least the time-out.
gives_up() {
  local what=$1 started elapsed status waited
  shift
  started=$(date +%s%N)
  out=$("$@" 2>&1)
  status=$?
  elapsed=$(awk -v from="$started" -v to="$(date +%s%N)" 'BEGIN { printf "%.1f", (to - from) / 1e9 }')
  echo "$out"
  echo "($what: status $status after $elapsed s)"
  [ "$status" -eq 1 ] || failed "$what ended with $status, not 1"
  awk -v e="$elapsed" -v t="$timeout_seconds" 'BEGIN { exit !(e < t * 2.5) }' ||
    failed "$what took $elapsed s, more than 2.5 time-outs of $timeout_seconds s"
  [ "$(grep -c 'still waiting' <<<"$out")" -eq 1 ] || failed "$what did not say once that it is still waiting"
  [ "$(grep -c 'no answer from' <<<"$out")" -eq 1 ] || failed "$what did not say once that no answer came"
  grep -q "^goldapp: still waiting for the gateway at $address: no answer after 3 s; it is given $timeout_seconds s (httpTimeoutSeconds)$" \
    <<<"$out" || failed "$what did not say that it is still waiting for the gateway at $address"
  [ "$(grep -n 'still waiting' <<<"$out" | cut -d: -f1)" -lt "$(grep -n 'no answer from' <<<"$out" | cut -d: -f1)" ] ||
    failed "$what did not say that it is still waiting before it gave up"
  waited=$(grep -o "^goldapp: no answer from $address/[^ ]* within [0-9.]* s: the gateway at $address does not answer; " <<<"$out" |
    sed 's/.* within \([0-9.]*\) s.*/\1/')
  [ -n "$waited" ] || failed "$what did not name the address that gave no answer and the time waited"
  [ -n "$waited" ] && ! awk -v w="$waited" -v t="$timeout_seconds" -v e="$elapsed" 'BEGIN { exit !(w >= t && w <= e) }' &&
    failed "$what said it waited $waited s, not the $timeout_seconds s it waited"
  grep -q "Operation timed out" <<<"$out" && failed "$what told the transfer's own error"
}

gives_up "the tour" "$goldapp" --headless --settings "$work/settings.json" --data-dir "$work/tour"
[ "$(wc -l <<<"$out")" -eq 2 ] || failed "the tour said more than the two lines"
grep -qF "(scripts/demo starts the simulator with the application)" <<<"$out" ||
  failed "goldapp on its own did not say that scripts/demo starts the simulator"

gives_up "the script" "$goldapp" --headless --settings "$work/settings.json" --data-dir "$work/script" \
  --script "$work/tabs.script"
grep -q "tabs.script:1: page: stopped before this line" <<<"$out" || failed "the script did not stop at its first line"

gives_up "the demo" env BUILD_DIR="${BUILD_DIR:-}" GOLD_DEMO_HOME="$work/demo" "$root/scripts/demo" --headless \
  --settings "$work/settings.json"
grep -qF "does not answer; check that it runs at that address, or point --settings at a file whose gatewayBaseURL is a running gateway" \
  <<<"$out" || failed "the demo did not advise to check the gateway of the settings"
grep -q "scripts/demo starts" <<<"$out" && failed "the demo advised to start the simulator it does not use"
[ -e "$work/demo/gateway.db" ] && failed "the demo started its simulator for settings that do not use it"
exit $((failures > 0))
