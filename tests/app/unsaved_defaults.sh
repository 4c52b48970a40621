#!/usr/bin/env bash
# A run whose user defaults cannot be saved does not end as a success: goldapp says that they were not
# saved and ends with status 1, and the defaults file keeps what it held before. Each way of refusing
# the save refuses root too (a test run as root may write anywhere):
#   file-size-limit   every write to a file is refused ("File too large"), as a full disk refuses it
#   full-file-system  the data folder is a small tmpfs, filled up ("No space left on device"); only
#                     where a private mount namespace can be made, skipped elsewhere
# headless: a script from a first start; window (under a virtual display): a first start, ended with
# SIGTERM once a save has failed.
#   unsaved_defaults.sh headless|window GOLDAPP WORK_FOLDER
set -uo pipefail

# shellcheck source=../support/virtual_display.sh
source "$(dirname "$0")/../support/virtual_display.sh"
if [ "$1" = window ]; then
  in_virtual_display "unsaved defaults in the window" "xdotool" "$0" "$@"
fi
[ "$1" = --inside ] && shift
mode=$1
goldapp=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

echo '{"gatewayBaseURL": "http://127.0.0.1:9/PelloranGateWay", "versionHostURL": "http://127.0.0.1:9"}' \
  >"$work/offline.json"
# Past the welcome pages, which a first start records in the user defaults.
printf 'wait 3\npage\npage\npage\ntab 我的\n' >"$work/welcome.script"
old='{"myGoldHideBtnState": true}'

# The command to make a private mount namespace with, or nothing where none can be made.
namespace=""
mkdir -p "$work/probe"
for command in "unshare --map-root-user --mount" "unshare --mount"; do
  # shellcheck disable=SC2086
  if $command sh -c 'mount -t tmpfs tmpfs "$0"' "$work/probe" 2>/dev/null; then
    namespace=$command
    break
  fi
done

# refused CASE DATA COMMAND...: runs the command with saves into DATA refused as CASE says, DATA holding
# the old defaults; afterwards "$work/$case.after" is a copy of DATA's defaults file.
refused() {
  local case=$1 data=$2 status=0
  shift 2
  mkdir -p "$data"
  case $case in
  file-size-limit)
    echo "$old" >"$data/UserDefaults.json"
    # SIGXFSZ ignored, so that a write past the limit fails (EFBIG) instead of ending the process.
    bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' limited "$@" || status=$?
    cp "$data/UserDefaults.json" "$work/$case.after"
    ;;
  full-file-system)
    # shellcheck disable=SC2016,SC2086
    $namespace bash -c 'data=$1 old=$2 after=$3
      shift 3
      mount -t tmpfs -o size=64k tmpfs "$data" || exit 99
      echo "$old" >"$data/UserDefaults.json"
      head -c 1048576 /dev/zero >"$data/filler" 2>/dev/null
      status=0
      "$@" || status=$?
      cp "$data/UserDefaults.json" "$after"
      exit $status' full "$data" "$old" "$work/$case.after" "$@" || status=$?
    ;;
  esac
  return "$status"
}

# expect_refused CASE STATUS OUTPUT: the run said that its defaults were not saved, ended with status
# 1, and left the old file.
expect_refused() {
  local case=$1 status=$2 output=$3
  printf -- '--- %s, %s:\n%s\n' "$mode" "$case" "$output" # a sanitizer's report, too, reaches the test's output
  [ "$status" -eq 1 ] || failed "$mode, $case: goldapp ended with $status, not 1: $output"
  grep -qF "goldapp: the user defaults were not saved (" <<<"$output" ||
    failed "$mode, $case: the lost save was not said: $output"
  [ "$(cat "$work/$case.after" 2>/dev/null)" = "$old" ] ||
    failed "$mode, $case: the old defaults file was not kept: $(cat "$work/$case.after" 2>/dev/null)"
}

# The pid of the visible goldapp window of the program with pid $1 (printing into the file $2), waited for.
window_pid() {
  local window
  window=$(visible_window goldapp "$1" "$2") && xdotool getwindowpid "$window"
}

for case in file-size-limit full-file-system; do
  if [ "$case" = full-file-system ] && [ -z "$namespace" ]; then
    echo "$mode, $case skipped: no private mount namespace can be made here"
    continue
  fi
  data=$work/$case
  if [ "$mode" = headless ]; then
    status=0
    output=$(refused "$case" "$data" "$goldapp" --headless --data-dir "$data" --settings "$work/offline.json" \
      --script "$work/welcome.script" 2>&1) || status=$?
    expect_refused "$case" "$status" "$output"
    continue
  fi
  # Output through a pipe: under the file-size limit a file would refuse it too.
  out=$work/$case.out
  refused "$case" "$data" "$goldapp" --data-dir "$data" --settings "$work/offline.json" > >(cat >"$out") 2>&1 &
  job=$!
  app=$(window_pid "$job" "$out")
  if [ -z "$app" ]; then
    failed "$mode, $case: the window did not appear: $(cat "$out")"
    # goldapp too: left running, it would hold the output pipe open until the test's time ran out.
    pkill -KILL -f -- "--data-dir $data " 2>/dev/null
    kill -KILL "$job" 2>/dev/null
    continue
  fi
  # The welcome pages have been recorded, and their save refused, before the window is closed.
  for _ in $(seq 1 300); do
    grep -q "user defaults: not saved" "$out" && break
    sleep 0.1
  done
  kill -TERM "$app"
  status=0
  wait "$job" || status=$?
  sleep 0.2 # the output's last lines through the pipe
  expect_refused "$case" "$status" "$(cat "$out")"
done

[ "$failures" -eq 0 ] && echo "unsaved defaults ($mode): every refused save ended with status 1, the old file kept"
exit $((failures > 0))
