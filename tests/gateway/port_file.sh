#!/usr/bin/env bash
# goldgw's port file is whole before goldgw says that it listens, and one that cannot be written ends
# goldgw at once with status 1 and the reason: a caller waiting for the file would otherwise wait on a
# server that runs without it.
set -uo pipefail
goldgw=$1
dir=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
failures=0
failed() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

mkdir "$dir/a-folder"
for case in "no-folder/port|No such file or directory" "a-folder|Is a directory"; do
  file=$dir/${case%%|*}
  status=0
  timeout 20 "$goldgw" --port 0 --quiet --port-file "$file" >"$dir/out" 2>&1 || status=$?
  if [ "$status" -ne 1 ] || ! grep -qxF "goldgw: cannot write the port file $file (${case#*|})" "$dir/out" ||
    grep -q listening "$dir/out"; then
    failed "--port-file $file gave $status (wanted 1, the reason, and no \"listening\"): $(cat "$dir/out")"
  fi
done
[ "$(ls -A "$dir")" = "$(printf 'a-folder\nout')" ] || failed "left beside the port files: $(ls -A "$dir")"

# The moment goldgw says it listens, the file holds its port.
"$goldgw" --port 0 --quiet --port-file "$dir/port" >"$dir/listening" 2>&1 &
pid=$!
for _ in $(seq 200); do
  grep -q listening "$dir/listening" && break
  sleep 0.05
done
port_then=$(cat "$dir/port" 2>/dev/null)
said=$(grep -o 'listening on http://127.0.0.1:[0-9]*' "$dir/listening")
if [ -z "$said" ] || [ "$said" != "listening on http://127.0.0.1:$port_then" ]; then
  failed "goldgw said \"$(cat "$dir/listening")\" with the port file holding \"$port_then\""
fi
exit $((failures > 0))
