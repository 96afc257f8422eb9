#!/usr/bin/env bash
# The program's cost on Wayland, beside the X11 figures of bench/app/measure.sh: CPU time over
# 10 s with the pointer at rest and with the pointer moving every 100 ms, of the program, of
# the compositor (headless mutter 1920x1080, no GPU) and of PipeWire. Everything runs in a
# private runtime folder with its own session bus; the screen is shared through the tests'
# stand-in portal, which records mutter's own screen cast (cursor as metadata).
#   bench/wayland/measure.sh      (uses build/, or $TINTOREL_BUILD_DIR; build first)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${TINTOREL_BUILD_DIR:-$root/build}"
for f in app/tintorel tests/wayland/portal/tintorel_test_portal \
         tests/wayland/tintorel_test_remote tests/wayland/tintorel_test_colour_window; do
    [ -x "$build/$f" ] || { echo "no $build/$f: build it first" >&2; exit 2; }
done

work="$(mktemp -d /tmp/tintorel-wlbench.XXXXXX)"
pids=()
cleanup() {
    exec 5>&- 2>/dev/null || true
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$root/bench/cpu.sh"
wait_for() { for _ in $(seq 600); do eval "$1" && return 0; sleep 0.05; done; return 1; }

export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --nofork --nosyslog --print-address=1 >"$work/bus" 2>/dev/null &
pids+=($!)
wait_for '[ -s "$work/bus" ]'
export DBUS_SESSION_BUS_ADDRESS="$(head -1 "$work/bus")"
pipewire >/dev/null 2>&1 &
pw_pid=$!; pids+=($pw_pid)
wait_for '[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]'
wireplumber >/dev/null 2>&1 &
pids+=($!)
mutter --wayland --headless --no-x11 --virtual-monitor 1920x1080 \
    --wayland-display tintorel-bench >/dev/null 2>&1 &
mutter_pid=$!; pids+=($mutter_pid)
wait_for '[ -S "$XDG_RUNTIME_DIR/tintorel-bench" ]'
export WAYLAND_DISPLAY=tintorel-bench
unset DISPLAY QT_QPA_PLATFORM

"$build/tests/wayland/portal/tintorel_test_portal" --log "$work/portal.log" \
    --set screencast.source=mutter screencast >"$work/portal.out" 2>/dev/null &
pids+=($!)
wait_for 'grep -q ready "$work/portal.out"'
mkfifo "$work/remote.in"
"$build/tests/wayland/tintorel_test_remote" <"$work/remote.in" >"$work/remote.out" 2>/dev/null &
pids+=($!)
exec 5>"$work/remote.in"
wait_for 'grep -q ready "$work/remote.out"'
echo "key 65505" >&5 # the first key gives clients the keyboard focus
"$build/tests/wayland/tintorel_test_colour_window" 336699 >"$work/colour.out" 2>/dev/null &
pids+=($!)
wait_for 'grep -q shown "$work/colour.out"'

cp "$build/app/tintorel" "$work/tintorel"
printf '[Main]\r\nLanguage=English\r\nAutoSave=0\r\nZoomState=1\r\nPickingArea=0\r\n' >"$work/tintorel.ini"
"$work/tintorel" >"$work/program.log" 2>&1 &
app_pid=$!; pids+=($app_pid)
wait_for 'grep -q OpenPipeWireRemote "$work/portal.log" 2>/dev/null'
echo "move 100 900" >&5
sleep 3

echo "Tintorel on Wayland on $(nproc) cores: headless mutter 1920x1080 (no GPU), PipeWire, screen cast with cursor metadata"
measure() {
    local a0 m0 p0 a1 m1 p1
    a0=$(cpu_ns "$app_pid"); m0=$(cpu_ns "$mutter_pid"); p0=$(cpu_ns "$pw_pid")
    "$@"
    a1=$(cpu_ns "$app_pid"); m1=$(cpu_ns "$mutter_pid"); p1=$(cpu_ns "$pw_pid")
    printf 'program %9s ms, mutter %9s ms, pipewire %8s ms\n' \
        "$(ns_to_ms "$a0" "$a1")" "$(ns_to_ms "$m0" "$m1")" "$(ns_to_ms "$p0" "$p1")"
}
rest() { sleep 10; }
moving() {
    for i in $(seq 100); do echo "move $((100 + (i * 7) % 600)) $((900 - (i * 3) % 300))" >&5; sleep 0.1; done
}
printf 'CPU over 10 s, pointer at rest: '; measure rest
printf 'CPU over 10 s, pointer moving:  '; measure moving
