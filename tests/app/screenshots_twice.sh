#!/usr/bin/env bash
# Takes the README's screenshots twice with scripts/screenshots, each time into a folder of its own
# under $1: both hold every picture the README shows, and the same files byte for byte; nothing is
# written into docs/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$1
rm -rf "$dir" && mkdir -p "$dir"
touch "$dir/started"
"$root/scripts/screenshots" "$dir/first"
"$root/scripts/screenshots" "$dir/second"

status=0
for picture in $(grep -o 'docs/screenshots/[a-z-]*\.png' "$root/README.md"); do
  for run in first second; do
    if [ ! -s "$dir/$run/${picture##*/}" ]; then
      echo "screenshots: the $run run wrote no ${picture##*/}" >&2
      status=1
    fi
  done
done
if ! diff <(cd "$dir/first" && ls) <(cd "$dir/second" && ls) >&2; then
  echo "screenshots: the two runs wrote different files" >&2
  status=1
fi
for file in "$dir"/first/*; do
  if ! cmp -s "$file" "$dir/second/${file##*/}"; then
    echo "screenshots: ${file##*/} differs between the two runs" >&2
    status=1
  fi
done
if [ -n "$(find "$root/docs/screenshots" -newer "$dir/started" -print -quit)" ]; then
  echo "screenshots: docs/screenshots/ was written to" >&2
  status=1
fi
exit $status
