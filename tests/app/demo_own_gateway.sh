#!/usr/bin/env bash
# scripts/demo --settings FILE starts its simulator only when the file points one of the application's
# servers at it (its port fixed by GOLD_GATEWAY_OPTIONS="--port N"): with a gateway of the user's own
# that cannot be reached no simulator starts, and the advice is to check that gateway at its address,
# not to let the demo start the simulator; with the simulator's address the tour runs against it.
#   demo_own_gateway.sh WORK     (BUILD_DIR: the build whose programs the demo runs)
set -uo pipefail
work=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

# A loopback port nothing listens on now.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# demo HOME [VAR=VALUE...] -- ARGUMENT...: the demo in its own demo folder; sets `out` and `status`.
demo() {
  local home=$1
  shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  out=$(env GOLD_DEMO_HOME="$work/$home" "${env[@]}" "$root/scripts/demo" "$@" 2>&1)
  status=$?
  echo "$out"
}

closed=$(free_port)
printf '{"gatewayBaseURL": "http://127.0.0.1:%s/PelloranGateWay", "versionHostURL": "http://127.0.0.1:%s", "newsHostURL": "http://127.0.0.1:%s"}' \
  "$closed" "$closed" "$closed" >"$work/closed.json"
demo closed -- --headless --settings "$work/closed.json"
[ "$status" -eq 1 ] || failed "the demo with a gateway that cannot be reached ended with $status, not 1"
grep -q "^goldapp: the gateway at http://127.0.0.1:$closed cannot be reached (.*); check that it runs at that address, or point --settings at a file whose gatewayBaseURL is a running gateway$" \
  <<<"$out" || failed "the demo did not advise to check the gateway at the address of the settings"
grep -q "scripts/demo starts" <<<"$out" && failed "the demo advised to start the simulator it does not use"
[ -e "$work/closed/gateway.db" ] && failed "the demo started its simulator for settings that do not use it"

# The simulator's port fixed, and named by the settings (the gateway by name, the others by address).
fixed=$(free_port)
printf '{"gatewayBaseURL": "http://localhost:%s/PelloranGateWay", "versionHostURL": "http://127.0.0.1:%s", "newsHostURL": "http://127.0.0.1:%s"}' \
  "$fixed" "$fixed" "$fixed" >"$work/fixed.json"
demo fixed GOLD_GATEWAY_OPTIONS="--port $fixed" -- --headless --settings "$work/fixed.json"
[ "$status" -eq 0 ] || failed "the tour against the simulator the settings name ended with $status"
grep -q '^\[我的\]' <<<"$out" || failed "the tour against the simulator the settings name did not reach 我的"
[ -e "$work/fixed/gateway.db" ] || failed "the demo did not start the simulator the settings name"
exit $((failures > 0))
