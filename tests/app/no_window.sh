#!/usr/bin/env bash
# A display that does not answer (DISPLAY naming no X server): the demo says in one line that no window
# can be opened, and why, and runs headless as without a display, within seconds: the tour, or the
# script with its own status. It never waits in a window nobody sees, nor prints the complaints of
# display libraries it did not need to try.
#   no_window.sh WORK     (BUILD_DIR: the build whose programs the demo runs)
set -uo pipefail
work=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

# A display number no X server of this machine serves.
number=87
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
display=":$number"

# demo_without_window WHAT WANTED_STATUS [OPTIONS...]: the demo with the display that does not answer,
# given at most 60 s; sets `out`.
demo_without_window() {
  local what=$1 wanted=$2 status started
  shift 2
  started=$SECONDS
  out=$(cd "$root" && timeout 60 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" \
    GOLD_DEMO_HOME="$work/home" scripts/demo "$@" 2>&1)
  status=$?
  echo "$out"
  echo "($what: status $status after $((SECONDS - started)) s)"
  [ "$status" -ne 124 ] || failed "$what still ran after 60 s"
  [ "$status" -eq "$wanted" ] || failed "$what ended with $status, not $wanted"
  [ "$(grep -c 'no window can be opened here' <<<"$out")" -eq 1 ] || failed "$what did not say once that no window can be opened"
  grep -q "^goldapp: no window can be opened here: nothing answers on DISPLAY=$display .*; running headless" \
    <<<"$out" || failed "$what did not name the display that does not answer"
  grep -q "XDG_RUNTIME_DIR" <<<"$out" && failed "$what printed a complaint about Wayland, which it had no reason to try"
}

demo_without_window "the tour" 0
for tab in 首页 资讯 提金 我的; do
  grep -q "^\[$tab\]" <<<"$out" || failed "the tour did not reach $tab"
done

printf 'page\npage\npage\ntab 我的\nexpect 您还未登录\n' >"$work/account.script"
demo_without_window "a passing script" 0 --script "$work/account.script" --exit-after-script
grep -q "account.script: passed (5 commands)" <<<"$out" || failed "the script did not pass headless"
printf 'expect 首页\nexpect 没有这个\n' >"$work/failing.script"
demo_without_window "a failing script" 1 --script "$work/failing.script" --exit-after-script
grep -q "failing.script:2: expect 没有这个: not visible" <<<"$out" || failed "the failing line was not named"

[ "$failures" -eq 0 ] || exit 1
echo "no-window test passed"
