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
