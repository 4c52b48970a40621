#!/usr/bin/env bash
# The guide names, by path, every header of platform/foundation that the simulator includes, as it says
# the simulator shares only those with the application: usage: docs_simulator_headers.sh ROOT GUIDE
set -u
root=$1
guide=$2
headers=$(grep -rhoE '#include "platform/foundation/[A-Za-z]+\.h"' "$root/gateway" | cut -d'"' -f2 | sort -u)
[ -n "$headers" ] || { echo "no platform/foundation header found under $root/gateway: this check is broken"; exit 1; }
missing=0
for header in $headers; do
  if ! grep -qF "\`$header\`" "$guide"; then
    echo "$guide does not name $header, which the simulator includes"
    missing=$((missing + 1))
  fi
done
echo "$(wc -w <<<"$headers") headers of platform/foundation included by the simulator, $missing not named"
[ "$missing" -eq 0 ]
