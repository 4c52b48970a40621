#!/usr/bin/env bash
# Every command the README's "Scripts" table names is one the script runner knows: each, run alone
# against the fixture application, passes or fails for a reason of its own, never as "unknown command".
#   readme_commands.sh SHELL_FIXTURE_APP README WORK
set -uo pipefail
app=$1
readme=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAILED: $*"; exit 1; }

# The table's first column: `tap TEXT`, `stepper N +`, `stepper N -`, `background`, `active`, ...
commands=$(sed -n '/^## Scripts/,/^## /p' "$readme" | grep '^| `' | cut -d'|' -f2 |
           grep -oE '`[a-z][a-z-]*' | tr -d '`' | sort -u)
for expected in tap type expect snapshot; do
    echo "$commands" | grep -qx "$expected" || fail "the README's Scripts table was not read (no $expected)"
done
for command in $commands; do
    printf '%s\n' "$command" >"$work/one.script"
    out=$("$app" --script "$work/one.script" --snapshot-dir "$work/shots" 2>&1)
    echo "$out" | grep -q "one.script:1: $command: unknown command" && fail "the runner does not know $command"
done
echo "$(echo "$commands" | wc -l) commands known"
