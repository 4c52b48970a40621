#!/usr/bin/env bash
# Bad input to the programs gets a clear message and exit status 2, and nothing starts:
#   program_errors.sh GOLDAPP GOLDGW WORK_FOLDER
set -uo pipefail
goldapp=$1
goldgw=$2
work=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
failures=0

# expect STATUS PATTERN COMMAND...: the command exits with STATUS and its output holds PATTERN.
expect() {
  local status=$1 pattern=$2 out got
  shift 2
  out=$("$@" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$pattern" <<<"$out"; then
    echo "FAILED: $* gave $got (wanted $status with \"$pattern\"):"
    echo "$out"
    failures=$((failures + 1))
  fi
}

touch "$work/a-file"
expect 2 "the data folder $work/a-file is not a folder" "$goldapp" --headless --data-dir "$work/a-file"
expect 2 "cannot be created" "$goldapp" --headless --data-dir "$work/a-file/below"
mkdir -p "$work/locked"
chmod 500 "$work/locked"
if [ "$(id -u)" -ne 0 ]; then
  expect 2 "cannot be written" "$goldapp" --headless --data-dir "$work/locked"
fi
expect 2 "iphone4 (640x960), iphone5 (640x1136), iphone6 (750x1334), iphone6plus (1242x2208)" \
  "$goldapp" --device nokia
expect 0 "goldapp 1." "$goldapp" --version
expect 0 "640x960, 640x1136, 750x1334, 1242x2208" "$goldapp" --help
expect 2 "the port must be a number from 0 to 65535, not 99999" "$goldgw" --port 99999
expect 2 "unknown option --fast" "$goldgw" --port 0 --fast
expect 0 "usage: scripts/demo" "$root/scripts/demo" --help

# A data folder in use by another instance (its lock held here) is refused; so is a demo folder.
mkdir -p "$work/data" "$work/demo-home"
expect 2 "the data folder $work/data is in use by another running instance" \
  flock "$work/data/.lock" "$goldapp" --headless --data-dir "$work/data"
expect 2 "is in use by another demo" \
  env GOLD_DEMO_HOME="$work/demo-home" flock "$work/demo-home/demo.lock" "$root/scripts/demo" --headless
[ -e "$work/data/UserDefaults.json" ] && { echo "FAILED: the refused instance wrote user defaults"; failures=$((failures + 1)); }

exit $((failures > 0))
