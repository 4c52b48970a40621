#!/usr/bin/env bash
# Bad input to the programs gets a clear message naming its subject and exit status 2, and nothing
# starts; every program and script answers --help with its usage and status 0:
#   program_errors.sh GOLDAPP GOLDGW GOLDGW_CALL SHELL_FIXTURE_APP WORK_FOLDER
set -uo pipefail
goldapp=$1
goldgw=$2
goldgw_call=$3
fixture_app=$4
work=$5
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

# expect STATUS PATTERN COMMAND...: the command exits with STATUS and its output holds PATTERN.
expect() {
  local status=$1 pattern=$2 out got
  shift 2
  out=$("$@" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$pattern" <<<"$out"; then
    failed "$* gave $got (wanted $status with \"$pattern\"):"
    echo "$out"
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
expect 2 "the port must be a number from 0 to 65535, not 99999" "$goldgw" --port 99999
# The three programs tell their version and refuse an unknown option in the same words.
for program in "$goldapp" "$goldgw" "$goldgw_call"; do
  name=$(basename "$program")
  version=$("$program" --version 2>&1)
  status=$?
  [ "$status" -eq 0 ] && grep -qxE "$name [0-9]+\.[0-9]+\.[0-9]+" <<<"$version" ||
    failed "$name --version gave $status: $version"
  expect 2 "$name: unknown option --fast" "$program" --fast
done
expect 2 "--pause takes seconds from 0 to 60" "$goldapp" --pause soon
expect 2 "--clock-at takes seconds since 1970, e.g. --clock-at 1623722400, not tomorrow" "$goldapp" --clock-at tomorrow
expect 2 "--clock-at takes seconds since 1970" "$goldapp" --clock-at

# Every program and script: --help gives its usage and status 0; an unknown argument status 2, before
# anything is built, started or written (the demo would first build, the test script configure
# BUILD_DIR, the screenshots overwrite the committed pictures).
expect 0 "640x960, 640x1136, 750x1334, 1242x2208" "$goldapp" --help
for program in "$goldapp" "$goldgw" "$goldgw_call" "$fixture_app" "$root/scripts/demo" "$root/scripts/test" \
  "$root/scripts/fuzz" "$root/scripts/screenshots" "$root/scripts/install-deps" "$root/.ci/run"; do
  name=$(basename "$program")
  [ "$name" = run ] && name=test
  expect 0 "usage: " "$program" --help
  expect 2 "--bogus" env BUILD_DIR="$work/never-built" FUZZ_BUILD_DIR="$work/never-built" "$program" --bogus
done
[ -e "$work/never-built" ] && failed "a refused argument still started a build"
# The build's own tools, which write pictures and sounds into the folder they are given.
for program in "${BUILD_DIR:-}"/resources/resgen "${BUILD_DIR:-}"/resources/soundgen; do
  [ -x "$program" ] || continue
  expect 0 "usage: " "$program" --help
  expect 2 "usage: " "$program" --bogus
done
[ -e ./--help ] && failed "a build tool took --help for its output folder"
# The benchmark programs of this build (Google Benchmark's own usage for three of them).
for program in "${BUILD_DIR:-}"/bench/bench_*; do
  [ -x "$program" ] || continue
  expect 0 "" "$program" --help
  expect 2 "--bogus" "$program" --bogus
done
expect 0 "usage: BUILD_DIR=build-release bench/window_memory.sh" "$root/bench/window_memory.sh" --help
expect 2 "unknown target \"everything\"" "$root/scripts/fuzz" 30 everything
expect 2 "the seconds must be a whole number above 0" "$root/scripts/fuzz" soon
expect 2 "an ACTION is needed" "$goldgw_call"

# Messages name the file, folder or address and say what to do; the script file is checked before
# anything starts.
echo '[1, 2]' >"$work/broken.json"
expect 2 "settings: $work/broken.json: not a JSON object; the file holds one JSON object" \
  "$goldapp" --headless --settings "$work/broken.json"
printf '{"gatewayBaseURL": "http://127.0.0.1:9/Pelloran' >"$work/cut.json"
expect 2 "settings: $work/cut.json: not valid JSON: it breaks at line 1, column 48 (" \
  "$goldapp" --headless --settings "$work/cut.json"
echo '{"gatewayBaseURl": "http://127.0.0.1:9/PelloranGateWay"}' >"$work/misspelt.json"
expect 2 "settings: $work/misspelt.json: unknown key \"gatewayBaseURl\" (did you mean \"gatewayBaseURL\"?); the keys are gatewayBaseURL," \
  "$goldapp" --headless --data-dir "$work/data-misspelt" --settings "$work/misspelt.json"
expect 2 "the script $work/none.script cannot be read: No such file or directory" \
  "$goldapp" --headless --data-dir "$work/data-script" --script "$work/none.script"
[ -e "$work/data-script" ] && failed "goldapp made its data folder before refusing the script"
# The script is read whole first: a typo on its last line is told before the application starts (no data
# folder made), as --check tells it.
printf 'page\npage\npage\ntab 我的\ntapp 我的\n' >"$work/typo.script"
expect 2 "$work/typo.script:5: unknown command tapp (did you mean tap?)" \
  "$goldapp" --headless --data-dir "$work/data-typo" --script "$work/typo.script"
expect 2 "$work/typo.script:5: unknown command tapp (did you mean tap?)" \
  "$goldapp" --check --script "$work/typo.script"
[ -e "$work/data-typo" ] && failed "goldapp started before refusing a script with a typo"
expect 2 "the script file $work/none.script cannot be used: there is no such file" \
  env BUILD_DIR="$work/never-built" GOLD_DEMO_HOME="$work/demo-script" "$root/scripts/demo" --headless --script "$work/none.script"
[ -e "$work/demo-script" ] && failed "the demo made its folder before refusing the script"
expect 2 "the demo folder $work/a-file/demo cannot be created (Not a directory); set GOLD_DEMO_HOME" \
  env GOLD_DEMO_HOME="$work/a-file/demo" "$root/scripts/demo" --headless
expect 1 "goldgw: store: cannot open $work/no-folder/x.db (unable to open database file); its folder must exist" \
  "$goldgw" --port 0 --db "$work/no-folder/x.db"
head -c 8192 /dev/urandom >"$work/damaged.db"
expect 1 "goldgw: store: $work/damaged.db is damaged (file is not a database); move it aside, or remove it" \
  "$goldgw" --port 0 --db "$work/damaged.db"
mkdir -p "$work/store-folder"
expect 2 "goldgw: --db names a folder, $work/store-folder; it takes the store's file (made when missing), e.g. --db $work/store-folder/gateway.db" \
  "$goldgw" --port 0 --db "$work/store-folder"
[ -z "$(ls -A "$work/store-folder")" ] || failed "goldgw wrote into the folder --db named: $(ls -A "$work/store-folder")"
expect 1 "goldgw-call: no answer from http://127.0.0.1:9/PelloranGateWay/customer/getCurrentGoldPrice (Connection refused); check that goldgw is running (goldgw --demo --port 8080 starts it), that it listens at that address and port, and that --base names it" \
  "$goldgw_call" --base http://127.0.0.1:9/PelloranGateWay customer/getCurrentGoldPrice
expect 1 "goldgw-call: no answer from http://no-such-host.invalid:8080/PelloranGateWay/customer/getCurrentGoldPrice (the host no-such-host.invalid is not known" \
  "$goldgw_call" --base http://no-such-host.invalid:8080/PelloranGateWay customer/getCurrentGoldPrice

# Without HOME there is no default data folder: refused, naming the option, and nothing is made in the
# current folder.
mkdir -p "$work/cwd"
expect 2 "name one with --data-dir DIR" \
  env -C "$work/cwd" -u HOME -u XDG_DATA_HOME "$goldapp" --headless
expect 2 "set GOLD_DEMO_HOME to a folder for the demo's data" \
  env -C "$work/cwd" -u HOME -u XDG_DATA_HOME -u GOLD_DEMO_HOME "$root/scripts/demo" --headless
[ -n "$(ls -A "$work/cwd")" ] && failed "something was made in the current folder: $(ls -A "$work/cwd")"

# A data folder in use by another instance (its lock held here) is refused; so is a demo folder.
mkdir -p "$work/data" "$work/demo-home"
expect 2 "the data folder $work/data is in use by another running instance" \
  flock "$work/data/.lock" "$goldapp" --headless --data-dir "$work/data"
expect 2 "is in use by another demo" \
  env GOLD_DEMO_HOME="$work/demo-home" flock "$work/demo-home/demo.lock" "$root/scripts/demo" --headless
[ -e "$work/data/UserDefaults.json" ] && failed "the refused instance wrote user defaults"

exit $((failures > 0))
