#!/usr/bin/env bash
# scripts/demo checks every option's value and every file it names before anything is installed, built
# or started: with BUILD_DIR an empty folder, each bad value is refused with status 2 and a message
# naming it, and nothing is made, neither in the build folder nor the demo folder. Its device names and
# its pause rule are goldapp's, word for word. What only goldapp can check (a script's lines, the
# settings' values) is refused after the build and before the simulator starts.
#   demo_options.sh GOLDAPP WORK     (BUILD_DIR: the build whose programs the demo runs)
set -uo pipefail
goldapp=$1
work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
demo=$root/scripts/demo
rm -rf "$work"
mkdir -p "$work/empty-build" "$work/a-folder"
touch "$work/a-file"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

printf '{\n  "gatewayBaseURL": "http://127.0.0.1:9/PelloranGateWay",\n' >"$work/truncated.json"
printf '{"gatewayBaseURL": "http://127.0.0.1:9/PelloranGateWay",}' >"$work/trailing-comma.json"
printf '["gatewayBaseURL"]' >"$work/array.json"
printf 'tab 首页\n' >"$work/one.script"

# refused MESSAGE [VAR=VALUE...] -- ARGUMENT...: the demo, before any build, refuses with the message.
refused() {
  local message=$1 out status
  shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  out=$(env BUILD_DIR="$work/empty-build" GOLD_DEMO_HOME="$work/home" "${env[@]}" "$demo" "$@" 2>&1)
  status=$?
  if [ "$status" -ne 2 ] || ! grep -qF -- "demo: $message" <<<"$out"; then
    failed "scripts/demo $* gave $status (wanted 2 with \"$message\"): $out"
  fi
}
refused 'unknown device "iphone7"; the devices, by name or pixel size, are iphone4 (640x960),' -- --device iphone7
refused '--pause takes seconds from 0 to 60, e.g. --pause 0.5, not abc' -- --headless --pause abc
refused '--pause takes seconds from 0 to 60, e.g. --pause 0.5, not 61' -- --pause 61
refused "the settings file $work/truncated.json cannot be used: it is not valid JSON: it breaks at line 3, column 1" \
  -- --settings "$work/truncated.json"
refused "the settings file $work/trailing-comma.json cannot be used: it is not valid JSON: it breaks at line 1, column 57" \
  -- --settings "$work/trailing-comma.json"
refused "the settings file $work/array.json cannot be used: it is not one JSON object" -- --settings "$work/array.json"
refused "the settings file $work/a-folder cannot be used: it is a folder" -- --settings "$work/a-folder"
refused "the script file $work/none.script cannot be used: there is no such file" -- --script "$work/none.script"
refused "the data folder $work/a-file cannot be used: it is not a folder" -- --data-dir "$work/a-file"
refused "the snapshot folder $work/a-file/shots cannot be used: $work/a-file is not a folder" \
  -- --snapshot-dir "$work/a-file/shots"
refused "the snapshot file $work/a-folder cannot be used: it is a folder" -- --snapshot-on-signal "$work/a-folder"
refused "--continue goes with --script FILE" -- --continue --headless
refused "--continue: no script has run in the demo folder $work/home yet" -- --continue --script "$work/one.script"
refused 'GOLD_JOBS is the number of parallel build steps, a whole number above 0, not "many"' \
  GOLD_JOBS=many -- --headless
[ -z "$(ls -A "$work/empty-build")" ] || failed "something was built or configured: $(ls -A "$work/empty-build")"
[ -e "$work/home" ] && failed "the demo folder was made before a refusal"

# The demo's device names and pause rule say what goldapp says.
for option in "--device nokia" "--pause soon"; do
  # shellcheck disable=SC2086 # the option and its value
  wanted=$("$goldapp" $option 2>&1 | head -n 1)
  # shellcheck disable=SC2086
  said=$(env BUILD_DIR="$work/empty-build" GOLD_DEMO_HOME="$work/home" "$demo" $option 2>&1)
  [ "demo: ${wanted#goldapp: }" = "$said" ] || failed "scripts/demo $option said \"$said\", goldapp \"$wanted\""
done

# After the build, goldapp's own checks, before the simulator starts (which would make its store).
printf 'page\npage\npage\ntab 我的\ntapp 我的\n' >"$work/typo.script"
printf '{"httpTimeoutSeconds": "soon"}' >"$work/bad-value.json"
# A colon without a port, which would go to port 80.
printf '{"gatewayBaseURL": "http://127.0.0.1:/PelloranGateWay"}' >"$work/empty-port.json"
for case in "typo.script:5: unknown command tapp (did you mean tap?)|--script $work/typo.script" \
  "httpTimeoutSeconds|--settings $work/bad-value.json" \
  "PelloranGateWay, whose port is empty: write the port after the colon|--settings $work/empty-port.json"; do
  message=${case%%|*}
  # shellcheck disable=SC2086 # the option and its value
  out=$(GOLD_DEMO_HOME="$work/started" "$demo" --headless ${case#*|} 2>&1)
  status=$?
  if [ "$status" -ne 2 ] || ! grep -qF -- "$message" <<<"$out"; then
    failed "scripts/demo --headless ${case#*|} gave $status (wanted 2 with \"$message\"): $out"
  fi
  [ -n "$(find "$work/started" -name gateway.db)" ] && failed "the simulator started before ${case#*|} was refused"
done

# --version is goldapp's answer, of the build the demo runs, and nothing is made or started: no demo
# folder, no store.
out=$(GOLD_DEMO_HOME="$work/version-home" "$demo" --version --headless 2>&1)
status=$?
wanted=$("$goldapp" --version)
if [ "$status" -ne 0 ] || [ "$out" != "$wanted" ]; then
  failed "scripts/demo --version gave $status (wanted 0 with \"$wanted\"): $out"
fi
[ -e "$work/version-home" ] && failed "scripts/demo --version made the demo folder: $(find "$work/version-home")"

# A demo folder that is there but cannot be written is called read-only, before any build. Root writes
# anywhere, so as root the demo runs as nobody.
as_a_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
  else
    "$@"
  fi
}
mkdir -p "$work/read-only" "$work/read-only-app/app"
chmod 555 "$work/read-only" "$work/read-only-app/app"
chmod 777 "$work/read-only-app"
for case in "read-only|the demo folder $work/read-only is read-only; set GOLD_DEMO_HOME to a folder you can write" \
  "read-only-app|the demo folder $work/read-only-app is read-only ($work/read-only-app/app cannot be written)"; do
  home=$work/${case%%|*}
  message=${case#*|}
  out=$(as_a_user env BUILD_DIR="$work/empty-build" GOLD_DEMO_HOME="$home" "$demo" --headless 2>&1)
  status=$?
  if [ "$status" -ne 2 ] || ! grep -qF -- "demo: $message" <<<"$out"; then
    failed "scripts/demo in the demo folder $home gave $status (wanted 2 with \"$message\"): $out"
  fi
done
exit $((failures > 0))
