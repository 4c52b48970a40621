#!/usr/bin/env bash
# The status bar shows the application's clock: a headless run starts it at the time of the start, so
# its first screen is the one of a run whose clock is put at that time, and a run put two hours on shows
# another time. (The clock used to start at a fixed 10:00 whatever the time of day.)
#   status_clock.sh GOLDAPP WORK_FOLDER
set -uo pipefail
goldapp=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

# Offline: the first start's welcome page holds nothing of the gateway's, only the status bar's time.
echo '{"gatewayBaseURL": "http://127.0.0.1:9/PelloranGateWay", "versionHostURL": "http://127.0.0.1:9"}' \
  >"$work/offline.json"
printf 'snapshot first.png\n' >"$work/first.script"

# The first screen of a run from a first start, with the given options; its PNG's path.
first_screen() {
  local name=$1
  shift
  rm -rf "$work/data-$name"
  TZ=CST-8 "$goldapp" --headless --settings "$work/offline.json" --data-dir "$work/data-$name" \
    --snapshot-dir "$work/$name" --script "$work/first.script" "$@" >"$work/$name.log" 2>&1 ||
    failed "the run $name failed: $(cat "$work/$name.log")"
  echo "$work/$name/first.png"
}

# A minute may turn between two runs: the pair is taken again then.
same=""
for _ in 1 2 3; do
  start=$(date +%s)
  by_default=$(first_screen default)
  put=$(first_screen put --clock-at "$start")
  if [ "$(date +%s)" -lt $((start / 60 * 60 + 60)) ]; then
    cmp -s "$by_default" "$put" && same=1
    break
  fi
done
[ -n "$same" ] || failed "a run's status bar does not show the time it started (compare $by_default and $put)"
later=$(first_screen later --clock-at $(($(date +%s) + 7200)))
cmp -s "$by_default" "$later" && failed "a clock put two hours on shows the same status bar"

exit $((failures > 0))
