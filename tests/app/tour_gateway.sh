#!/usr/bin/env bash
# The headless tour and the gateway: a notice that covers the welcome pages at start-up (the version
# check refused) is waited out as on the tabs, and the tour reaches all four tabs; at the gesture lock of
# a saved pattern it says how to pass it, and status 1; with the login page of an ended session or an
# alert in front, it names them, and status 1; with no gateway, a gateway that answers only HTTP errors
# (a wrong path) or answers refused for their signatures, the tour ends with one line naming the cause,
# and status 1.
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

# A saved session the gateway no longer knows (its store was made afresh): the login page stands in
# front of the tabs with the notice that says why, and the tour names both, once.
mkdir -p "$work/stale"
printf '{"isFirstOpen": true, "isLogin": true, "userid": "9999", "token": "a-token-of-a-store-gone", "Telephone": "13800138000"}' \
  >"$work/stale/UserDefaults.json"
out=$("$goldapp" --headless --settings "$work/settings.json" --data-dir "$work/stale" 2>&1)
status=$?
echo "$out"
[ "$status" -eq 1 ] || fail "the tour at the login page ended with $status"
grep -q '^\[首页\] cannot be reached: the login page (登录) stands in front, after the notice "登录已失效，请重新登录"' \
  <<<"$out" || fail "the tour did not name the login page in front, and the notice before it"
[ "$(grep -c 'cannot be reached' <<<"$out")" -eq 1 ] || fail "the tour said more than once what stands in front"

# A blocked application version: the forced-update alert stands in front, and the tour names it.
curl -s -f -X POST -d '{"blockedAppVersions": ["1.0.0"]}' "$address/control/config" >/dev/null ||
  fail "the version was not blocked"
out=$("$goldapp" --headless --settings "$work/settings.json" --data-dir "$work/blocked" 2>&1)
status=$?
echo "$out"
curl -s -f -X POST -d '{"blockedAppVersions": []}' "$address/control/config" >/dev/null
[ "$status" -eq 1 ] || fail "the tour under an alert ended with $status"
grep -q '^\[首页\] cannot be reached: an alert stands in front, titled "更新": "当前版本不可用,请下载最新版本!"' \
  <<<"$out" || fail "the tour did not name the alert in front"

# only_line WHAT SETTINGS LINE: the tour with these settings ends with status 1, saying only the line.
only_line() {
  out=$("$goldapp" --headless --settings "$2" --data-dir "$work/data-$1" 2>&1)
  status=$?
  echo "$out"
  [ "$status" -eq 1 ] || fail "the tour $1 ended with $status"
  [ "$(wc -l <<<"$out")" -eq 1 ] || fail "the tour $1 said more than one line"
  grep -qF -- "$3" <<<"$out" || fail "the tour $1 did not say: $3"
}
printf '{"gatewayBaseURL": "http://127.0.0.1:9/PelloranGateWay", "versionHostURL": "http://127.0.0.1:9"}' \
  >"$work/offline.json"
only_line "without a gateway" "$work/offline.json" "the gateway at http://127.0.0.1:9 cannot be reached"
# Every request to a path where no gateway is answered 404 by the simulator.
printf '{"gatewayBaseURL": "%s/Elsewhere/PelloranGateWay", "versionHostURL": "%s", "newsHostURL": "%s"}' \
  "$address" "$address" "$address" >"$work/wrong-path.json"
only_line "at a wrong path" "$work/wrong-path.json" \
  "the gateway at $address/Elsewhere/PelloranGateWay answers every request with HTTP 404: no gateway is at that address or path"
# Another signing constant: the gateway refuses the requests' signatures, the application its answers'.
printf '{"gatewayBaseURL": "%s/PelloranGateWay", "versionHostURL": "%s", "newsHostURL": "%s", "signingConstant": "%s"}' \
  "$address" "$address" "$address" "$(printf 'A%.0s' $(seq 1 121))" >"$work/wrong-signing.json"
only_line "with another signing constant" "$work/wrong-signing.json" \
  "the gateway at $address/PelloranGateWay answered, but each of its"
grep -qF "answers was refused for its signature (数据不合法): the settings' signingConstant and answerSeparator" \
  <<<"$out" || fail "the line does not say that the signatures were refused, nor which settings to mend"
echo "tour test passed"
