#!/usr/bin/env bash
# Resident memory of goldapp's idle window under a virtual display, against headless goldapp after its
# tour of the four tabs (the floor), each run against the simulator with demo data (scripts/demo), the
# two side by side in every run. It also names any OpenGL library the window's process has mapped.
#   BUILD_DIR=build-release bench/window_memory.sh [runs, default 5]
# Needs xvfb-run, xdotool and GNU time.
set -euo pipefail

case "${1:-}" in
    --help | -h)
        echo "usage: BUILD_DIR=build-release bench/window_memory.sh [RUNS]   (RUNS default 5)"
        sed -n '2,4{s/^# \{0,1\}//;p}' "$0"
        exit 0 ;;
    --inside | "") ;;
    *) [[ "$1" =~ ^[0-9]+$ ]] || { echo "window memory: the runs must be a number, not $1" >&2; exit 2; } ;;
esac
if [ "${1:-}" != "--inside" ]; then
    for tool in xvfb-run xdotool /usr/bin/time; do
        command -v "$tool" >/dev/null || { echo "window memory: $tool is not installed"; exit 77; }
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$@"
fi
runs=${2:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
work=$(mktemp -d)
demo=""
trap '[ -n "$demo" ] && kill -KILL -- "-$demo" 2>/dev/null; rm -rf "$work"' EXIT

# A build folder for scripts/demo whose goldapp runs under GNU time, which writes its peak resident
# memory (KiB) to $GOLD_RSS_FILE when it ends.
mkdir -p "$work/build/app" "$work/build/gateway"
ln -s "$build/gateway/goldgw" "$work/build/gateway/goldgw"
cat > "$work/build/app/goldapp" <<SCRIPT
#!/usr/bin/env bash
exec /usr/bin/time -f %M -o "\$GOLD_RSS_FILE" "$build/app/goldapp" "\$@"
SCRIPT
chmod +x "$work/build/app/goldapp"

# Peak resident memory of one headless run of the tour, in KiB.
headless() {
    GOLD_RSS_FILE="$work/headless.rss" GOLD_DEMO_HOME="$work/home-headless" BUILD_DIR="$work/build" \
        "$root/scripts/demo" --headless >/dev/null 2>&1
    cat "$work/headless.rss"
}

# Resident memory of the window's process after it has stood idle for 3 seconds, in KiB.
window() {
    rm -rf "$work/home-window"
    setsid env GOLD_RSS_FILE="$work/window.rss" GOLD_DEMO_HOME="$work/home-window" BUILD_DIR="$work/build" \
        "$root/scripts/demo" >/dev/null 2>&1 &
    demo=$!
    timeout 60 xdotool search --sync --onlyvisible --class goldapp >/dev/null
    sleep 3
    local timer app
    timer=$(pgrep -s "$demo" -x time | head -n 1)
    app=$(pgrep -P "$timer" | head -n 1)
    awk '/^VmRSS:/ { print $2 }' "/proc/$app/status"
    if [ -z "${gl_checked:-}" ]; then
        gl_checked=1
        local gl
        gl=$(awk '{ print $6 }' "/proc/$app/maps" | grep -E '/(libGL|libEGL|libGLX|libOpenGL|libgbm|libLLVM)[^/]*$|_dri\.so|swrast' | sort -u || true)
        echo "OpenGL libraries mapped by the window: ${gl:-none}" >&2
    fi
    kill -TERM -- "-$demo"
    wait "$demo" 2>/dev/null || true
    demo=""
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ratios=()
for _ in $(seq 1 "$runs"); do
    h=$(headless)
    w=$(window)
    ratios+=("$(awk -v w="$w" -v h="$h" 'BEGIN { printf "%.2f", w / h }')")
    echo "window ${w} KiB, headless after the tour ${h} KiB"
done
sorted=$(printf '%s\n' "${ratios[@]}" | sort -n)
echo "ratio idle window / headless after its tour: median $(printf '%s\n' "${ratios[@]}" | median)" \
    "(from $(echo "$sorted" | head -n 1) to $(echo "$sorted" | tail -n 1), $runs runs)"
