#!/usr/bin/env bash
# A second goldgw on a port that a first one listens on exits 1, naming the address and the cause,
# rather than sharing the port (and its connections) with the first.
set -euo pipefail
goldgw=$1
dir=$(mktemp -d)
"$goldgw" --port 0 --port-file "$dir/port" --quiet >"$dir/first" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [ -s "$dir/port" ] && break
  sleep 0.1
done
port=$(cat "$dir/port")
status=0
timeout 20 "$goldgw" --port "$port" --quiet >"$dir/second" 2>&1 || status=$?
if [ "$status" -ne 1 ]; then
  echo "the second goldgw on port $port exited with $status, not 1:" >&2
  cat "$dir/second" >&2
  exit 1
fi
grep -q "127.0.0.1:$port: address already in use" "$dir/second" || {
  echo "the second goldgw did not name the address and the cause:" >&2
  cat "$dir/second" >&2
  exit 1
}
echo "goldgw: a second server on port $port refused: $(cat "$dir/second")"
