#!/usr/bin/env bash
# An X server that takes the connection and never answers (a stopped server, an X forwarding whose
# tunnel died), and one that refuses the client's authorisation. goldapp, with DISPLAY naming it and no
# --headless, gives the display at most 10 s, says in one line that no window can be opened and why,
# and runs the tour headless as without a display; it never leaves the display library's own complaint
# on the error stream. SIGTERM or SIGINT sent 1 s after the start, while it waits for the display, ends
# it within 3 s, with the signal's status; so does SIGTERM while the headless tour waits for a gateway
# that never answers.
#   silent_display.sh GOLDAPP GOLDGW FAKE_X_SERVER WORK
set -uo pipefail
goldapp=$1
goldgw=$2
fake_x_server=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=../support/failures.sh
source "$(dirname "$0")/../support/failures.sh"
pids=()
trap 'for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done; wait 2>/dev/null' EXIT

# started COMMAND...: runs the command in the background, its pid in `pid`.
started() {
  "$@" &
  pid=$!
  pids+=("$pid")
}

# within SECONDS COMMAND...: true once COMMAND succeeds, tried every 0.1 s for up to SECONDS.
within() {
  local seconds=$1 tenths
  shift
  for ((tenths = 0; tenths < seconds * 10; tenths++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
gone() { ! kill -0 "$1" 2>/dev/null; }
milliseconds() { echo $((${EPOCHREALTIME/./} / 1000)); }

started "$goldgw" --demo --port 0 --port-file "$work/port" --quiet
within 10 test -s "$work/port" || { echo "FAILED: the simulator did not start"; exit 1; }
address=http://127.0.0.1:$(cat "$work/port")
printf '{"gatewayBaseURL": "%s/PelloranGateWay", "versionHostURL": "%s", "newsHostURL": "%s"}' \
  "$address" "$address" "$address" >"$work/settings.json"

# x_server BEHAVIOUR: a fake X server, its display in `display`.
x_server() {
  started "$fake_x_server" "$1" "$work/$1.number"
  within 10 test -s "$work/$1.number" || { echo "FAILED: the $1 X server did not start"; exit 1; }
  display=127.0.0.1:$(cat "$work/$1.number")
}

# in_window NAME OUT ERR: goldapp without --headless on $display, with no authority file, in the
# background (pid in `pid`).
in_window() {
  started env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" XAUTHORITY="$work/no-Xauthority" \
    "$goldapp" --settings "$work/settings.json" --data-dir "$work/$1" >"$2" 2>"$3"
}

# The silent display: the line within 10 s, then the tour headless, with the tour's status.
x_server silent
in_window silent "$work/silent.out" "$work/silent.err"
app=$pid
started_at=$(milliseconds)
within 12 grep -q "no window can be opened here" "$work/silent.out"
waited=$(($(milliseconds) - started_at))
line=$(grep "no window can be opened here" "$work/silent.out")
echo "(silent display: \"$line\", seen after $waited ms)"
if [ -z "$line" ] || [ "$waited" -gt 10000 ]; then
  failed "nothing was said within 10 s about the display that does not answer"
fi
[ "$line" = "goldapp: no window can be opened here: nothing answers on DISPLAY=$display (the X server took the connection but sent no answer within 5 s); running headless (the tour of the four tabs)" ] ||
  failed "the line does not say that the display took the connection and did not answer: $line"
if within 60 gone "$app"; then
  wait "$app"
  status=$?
  cat "$work/silent.out" "$work/silent.err"
  [ "$status" -eq 0 ] || failed "the tour after the silent display ended with $status"
  for tab in 首页 资讯 提金 我的; do
    grep -q "^\[$tab\]" "$work/silent.out" || failed "the tour did not reach $tab"
  done
else
  failed "goldapp still ran 60 s after the silent display"
fi

# stopped WHAT SIGNAL STATUS: SIGNAL sent 1 s after the start of goldapp (pid in `app`) ends it within
# 3 s with STATUS, and it does not go on headless.
stopped() {
  sleep 1
  kill -"$2" "$app"
  if within 3 gone "$app"; then
    wait "$app"
    status=$?
    echo "(SIG$2 $1: status $status)"
    [ "$status" -eq "$3" ] || failed "SIG$2 $1 ended goldapp with $status, not $3"
    grep -q "running headless" "$work/stopped-$2.out" && failed "goldapp went on headless after SIG$2 $1"
  else
    failed "goldapp still ran 3 s after SIG$2 $1"
  fi
}

# A stop while the display is awaited. (A background job of this shell starts with SIGINT ignored.)
for stop in TERM:143 INT:130; do
  in_window "stopped-${stop%:*}" "$work/stopped-${stop%:*}.out" "$work/stopped-${stop%:*}.err"
  app=$pid
  stopped "while the display is awaited" "${stop%:*}" "${stop#*:}"
done
# A stop while the headless tour waits for a gateway that never answers (the silent server's port).
port=$((6000 + ${display#*:}))
printf '{"gatewayBaseURL": "http://127.0.0.1:%s/PelloranGateWay", "versionHostURL": "http://127.0.0.1:%s"}' \
  "$port" "$port" >"$work/silent-gateway.json"
started "$goldapp" --headless --settings "$work/silent-gateway.json" --data-dir "$work/tour" \
  >"$work/stopped-TERM.out" 2>&1
app=$pid
stopped "during the headless tour" TERM 143

# The display that refuses the client's authorisation: named as such, and the tour runs headless;
# nothing of the display library's own text on the error stream.
x_server refusing
in_window refused "$work/refused.out" "$work/refused.err"
app=$pid
if within 60 gone "$app"; then
  wait "$app"
  status=$?
  cat "$work/refused.out" "$work/refused.err"
  [ "$status" -eq 0 ] || failed "the tour after the refusing display ended with $status"
  grep -qx "goldapp: no window can be opened here: the X server on DISPLAY=$display refused authorisation: Authorization required, but no authorization protocol specified (no credentials: $work/no-Xauthority has none for this display); running headless (the tour of the four tabs)" \
    "$work/refused.out" || failed "goldapp did not say that the X server refused authorisation"
  grep -q "Authorization required" "$work/refused.err" && failed "the X server's reason was written on the error stream"
  grep -q "^$" "$work/refused.err" && failed "a blank line was written on the error stream"
  grep -q "^\[我的\]" "$work/refused.out" || failed "the tour after the refusing display did not reach 我的"
else
  failed "goldapp still ran 60 s after the refusing display"
fi

[ "$failures" -eq 0 ] || exit 1
echo "silent-display test passed"
