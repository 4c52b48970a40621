#!/usr/bin/env bash
# Starts goldgw with demo data on a free loopback port, then checks with goldgw-call (which signs with
# the default settings) that it answers the price and logs the demo customer in.
set -euo pipefail
goldgw=$1
call=$2
dir=$(mktemp -d)
"$goldgw" --demo --port 0 --port-file "$dir/port" --db "$dir/demo.db" --quiet >"$dir/out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [ -s "$dir/port" ] && break
  sleep 0.1
done
base="http://127.0.0.1:$(cat "$dir/port")/PelloranGateWay"
"$call" --base "$base" customer/getCurrentGoldPrice | grep -q '"price": "958.6"'
digest=$(printf '%s' abc123 | md5sum | cut -d' ' -f1)
"$call" --base "$base" customer/login "{\"username\":\"13800138000\",\"password\":\"$digest\"}" | grep -q '"cardname": "王小明"'
echo "goldgw demo: price and demo login answered"
