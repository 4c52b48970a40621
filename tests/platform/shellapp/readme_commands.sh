#!/usr/bin/env bash
# The README's "Scripts" table and the script runner's table of commands agree: every command the README
# names, run alone against the fixture application, passes or fails for a reason of its own, never as an
# unknown command; and every command of the runner's table (ScriptCommands.cpp) has its row in the README.
#   readme_commands.sh SHELL_FIXTURE_APP README SCRIPT_COMMANDS_CPP WORK
set -uo pipefail
app=$1
readme=$2
table=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAILED: $*"; exit 1; }

# The README table's first column: `tap TEXT`, `stepper N +`, `stepper N -`, `background`, `active`, ...
commands=$(sed -n '/^## Scripts/,/^## /p' "$readme" | grep '^| `' | cut -d'|' -f2 |
           grep -oE '`[a-z][a-z-]*' | tr -d '`' | sort -u)
# The runner's table: {"tap", &TouchCommands::tap, ...
known=$(grep -oE '^ *\{"[a-z][a-z-]*", &[A-Za-z]+Commands::' "$table" | grep -oE '"[a-z-]+"' | tr -d '"' | sort -u)
for expected in tap type expect snapshot; do
    echo "$commands" | grep -qx "$expected" || fail "the README's Scripts table was not read (no $expected)"
    echo "$known" | grep -qx "$expected" || fail "the runner's table was not read (no $expected)"
done
for command in $known; do
    echo "$commands" | grep -qx -- "$command" || fail "$command, a command of the runner, has no row in the README's Scripts table"
done
for command in $commands; do
    printf '%s\n' "$command" >"$work/one.script"
    out=$("$app" --script "$work/one.script" --snapshot-dir "$work/shots" 2>&1)
    echo "$out" | grep -qE "one\.script:1: unknown command $command( |$)" && fail "the runner does not know $command"
done
echo "$(echo "$commands" | wc -l) commands named in the README, $(echo "$known" | wc -l) in the runner's table"
