#!/usr/bin/env bash
# A script given on a pipe is read once and runs what was read: goldapp with --script /dev/stdin or
# --script <(...), and scripts/demo, which checks a script before the simulator starts and runs it after,
# each run the piped commands, pass when they pass and fail at the failing line.
#   piped_script.sh GOLDAPP WORK     (BUILD_DIR: the build whose programs the demo runs)
set -uo pipefail
goldapp=$1
work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

# expect_run WANTED_STATUS WANTED_LINE OUTPUT STATUS WHAT
expect_run() {
  echo "$3"
  [ "$4" -eq "$1" ] || failed "$5 ended with $4, not $1"
  grep -qF -- "$2" <<<"$3" || failed "$5 did not say \"$2\""
}

# goldapp on its own, offline: the welcome pages stand at a first start whether a gateway answers or not.
printf '{"gatewayBaseURL": "http://127.0.0.1:9/PelloranGateWay", "versionHostURL": "http://127.0.0.1:9"}' \
  >"$work/offline.json"
app() { "$goldapp" --headless --settings "$work/offline.json" --data-dir "$work/data-$1" "${@:2}" 2>&1; }

out=$(printf 'expect 首页\nexpect 我的\n' | app stdin --script /dev/stdin)
expect_run 0 "/dev/stdin: passed (2 commands)" "$out" $? "a passing script on standard input"
out=$(printf 'expect 首页\nexpect 没有这个\n' | app stdin-failing --script /dev/stdin)
expect_run 1 "/dev/stdin:2: expect 没有这个: not visible" "$out" $? "a failing script on standard input"
out=$(app substituted --script <(printf 'expect 首页\nexpect 没有这个\n'))
expect_run 1 ":2: expect 没有这个: not visible" "$out" $? "a failing script from a process substitution"
out=$(printf 'expect 首页\ntapp 我的\n' | app refused --script /dev/stdin)
expect_run 2 "/dev/stdin:2: unknown command tapp (did you mean tap?)" "$out" $? "a piped script with a typo"

# scripts/demo, against the simulator: past the welcome pages to the account tab.
cd "$root" || exit 1
demo() { env GOLD_DEMO_HOME="$work/home" scripts/demo --headless "$@" 2>&1; }
out=$(demo --script <(printf 'page\npage\npage\ntab 我的\nexpect 您还未登录\n'))
expect_run 0 ": passed (5 commands)" "$out" $? "the demo with a script from a process substitution"
out=$(printf 'page\npage\npage\ntab 我的\nexpect 没有这个\n' | demo --script /dev/stdin)
expect_run 1 ":5: expect 没有这个: not visible" "$out" $? "the demo with a failing script on standard input"
out=$(printf 'page\ntapp 我的\n' | demo --script /dev/stdin)
expect_run 2 ":2: unknown command tapp (did you mean tap?)" "$out" $? "the demo with a piped script with a typo"

[ "$failures" -eq 0 ] || exit 1
echo "piped scripts test passed"
