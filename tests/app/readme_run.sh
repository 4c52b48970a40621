#!/usr/bin/env bash
# The README's Run commands, as a newcomer types them, one after another in one demo folder: each works
# in the order shown, and then the tour reaches the four tabs. Without a display, so that the window
# ones run headless.
#   readme_run.sh README DEMO_HOME     (BUILD_DIR: the build whose programs the demo runs)
set -uo pipefail
readme=$1
home=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$home"
fail() { echo "FAILED: $*"; exit 1; }

# The scripts/demo lines of the Run section's shell blocks, without their comments.
mapfile -t commands < <(sed -n '/^## Run/,/^## /p' "$readme" |
  awk '/^```/ { fenced = !fenced; next } fenced && /^scripts\/demo/' | sed 's/ *#.*$//')
printf '%s\n' "${commands[@]}" | grep -q 'account-security.script' || fail "the README's Run commands were not read"

cd "$root" || exit 1
for command in "${commands[@]}"; do
  # shellcheck disable=SC2086 # the README's words, split as a shell splits them
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY GOLD_DEMO_HOME="$home" $command 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "$command ended with $status:
$out"
done
out=$(env -u DISPLAY -u WAYLAND_DISPLAY GOLD_DEMO_HOME="$home" scripts/demo --headless 2>&1)
status=$?
echo "$out"
[ "$status" -eq 0 ] || fail "the tour after the README's commands ended with $status"
for tab in 首页 资讯 提金 我的; do
  grep -q "^\[$tab\]" <<<"$out" || fail "the tour after the README's commands did not reach $tab"
done
echo "the README's ${#commands[@]} Run commands passed in one demo folder, and the tour after them"
