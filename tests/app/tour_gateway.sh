#!/usr/bin/env bash
# The headless tour and the gateway: a notice that covers the welcome pages at start-up (the version
# check refused) is waited out as on the tabs, and the tour reaches all four tabs; at the gesture lock of
# a saved pattern it says how to pass it, and status 1; with no gateway the tour ends with one line that
# says so, and status 1.
#   tour_gateway.sh GOLDAPP GOLDGW WORK
set -uo pipefail
goldapp=$1
goldgw=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
gateway=""
trap '[ -n "$gateway" ] && kill "$gateway" 2>/dev/null; wait 2>/dev/null' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$goldgw" --demo --port 0 --port-file "$work/port" --quiet &
gateway=$!
for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the simulator did not start"
address=http://127.0.0.1:$(cat "$work/port")
printf '{"gatewayBaseURL": "%s/PelloranGateWay", "versionHostURL": "%s", "newsHostURL": "%s"}' \
  "$address" "$address" "$address" >"$work/settings.json"
curl -s -f -X POST -d '{"path": "version/queryVersion", "respCode": 9999, "respMsg": "系统繁忙"}' \
  "$address/control/faults" >/dev/null || fail "the fault was not planned"
out=$("$goldapp" --headless --settings "$work/settings.json" --data-dir "$work/data" 2>&1)
status=$?
echo "$out"
[ "$status" -eq 0 ] || fail "the tour under a start-up notice ended with $status"
for tab in 首页 资讯 提金 我的; do
  grep -q "^\[$tab\]" <<<"$out" || fail "the tour did not reach $tab"
done

# A gesture pattern saved by an earlier run: the lock stands in front of the tabs, and the tour says so
# and how to pass it, not that it swipes welcome pages, nor that a tab cannot be reached for no reason.
mkdir -p "$work/locked"
printf '{"isFirstOpen": true, "gestureFinalSaveKey": "14789"}' >"$work/locked/UserDefaults.json"
out=$("$goldapp" --headless --settings "$work/settings.json" --data-dir "$work/locked" 2>&1)
status=$?
echo "$out"
[ "$status" -eq 1 ] || fail "the tour at the gesture lock ended with $status"
grep -q "^gesture lock shown: a gesture pattern is saved in the data folder $work/locked.*draw it in the window" \
  <<<"$out" || fail "the tour did not say that the gesture lock stands in front, and how to pass it"
grep -qE "welcome pages|cannot be reached: *$" <<<"$out" && fail "the tour at the gesture lock said what was not so"

printf '{"gatewayBaseURL": "http://127.0.0.1:9/PelloranGateWay", "versionHostURL": "http://127.0.0.1:9"}' \
  >"$work/offline.json"
out=$("$goldapp" --headless --settings "$work/offline.json" --data-dir "$work/offline" 2>&1)
status=$?
echo "$out"
[ "$status" -eq 1 ] || fail "the tour without a gateway ended with $status"
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "the tour without a gateway said more than one line"
grep -q "the gateway at http://127.0.0.1:9 cannot be reached" <<<"$out" || fail "the line does not name the gateway"
echo "tour test passed"
