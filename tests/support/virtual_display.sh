# Sourced by the window tests: runs the test script again inside a virtual X display (xvfb-run) with
# "--inside" before its arguments, or skips the test (status 77) when a tool it needs is missing.
#   in_virtual_display NAME "TOOLS..." "$0" "$@"     (returns at once when already inside)
in_virtual_display() {
    local name=$1 tools=$2 script=$3 tool
    shift 3
    [ "${1:-}" = --inside ] && return 0
    for tool in xvfb-run $tools; do
        command -v "$tool" >/dev/null || { echo "$name skipped: $tool is not installed"; exit 77; }
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$script" --inside "$@"
}

# The id of the first visible window of CLASS, looked for every 0.2 s for up to 60 s while process PID
# runs. When none appears, says why on standard error (the process ended first, or the time ran out),
# with what the program printed (the file OUTPUT) and the state of its processes, and fails.
#   window=$(visible_window CLASS PID OUTPUT) || exit 1
visible_window() {
    local class=$1 pid=$2 output=$3 window
    for _ in $(seq 1 300); do
        window=$(timeout 5 xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n 1) || true
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the window did not appear: the program ended first, having printed:" >&2
            cat "$output" >&2
            return 1
        fi
        sleep 0.2
    done
    echo "the window did not appear within 60 s; the program printed:" >&2
    cat "$output" >&2
    echo "its processes:" >&2
    ps -eo pid,ppid,stat,etime,wchan:24,args | grep -E "goldapp|goldgw|demo|$class" | grep -v grep >&2
    return 1
}
