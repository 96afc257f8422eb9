#!/usr/bin/env bash
# The program beside its floor, a bare Qt main window with a menu and a label
# (bench/app/bare_window.cpp), on one private Xvfb 1920x1080 with openbox and a session bus of
# the run's own:
#   start to mapped window   median of 7 starts, the two programs started in turns, as wall
#                            time and as the program's CPU time until then (which a loaded
#                            machine stretches less)
#   RSS after start          2 s after the window is mapped
#   CPU over 8 s at rest     the pointer still on the desktop, the screen under it still
#   CPU over 8 s, moving     the pointer placed anew every 100 ms by xdotool (as a program
#                            places it: no device moves), and moved every 100 ms as a device
#                            moves it (XTEST relative motion)
# CPU is the scheduler's on-CPU time of all the process's threads. The load average is printed
# before and after: other work on the machine makes every figure an upper bound.
#   bench/app/measure.sh   (uses build/app/tintorel and build/bench/app/bare_window, or
#                           $TINTOREL_PROGRAM and $TINTOREL_FLOOR)
set -euo pipefail
source "$(dirname "$0")/../common.sh"
source "$(dirname "$0")/../cpu.sh"

floor="${TINTOREL_FLOOR:-$build/bench/app/bare_window}"
require_program
[ -x "$floor" ] || { echo "no floor program at $floor: build the target bare_window" >&2; exit 2; }

start_x
start_bus
install_program
write_settings Language=English AutoSave=0 ZoomState=1 PickingArea=0
echo "Tintorel beside a bare Qt window on $(nproc) cores, display $DISPLAY (Xvfb 1920x1080x24," \
    "openbox, private session bus)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

start_tintorel() { start_program; }
start_floor() { start_window '^Bare Qt window$' "$floor"; }

# Moves the pointer as a device does, every 100 ms for the given seconds (relative XTEST
# motion, a few pixels each way); sets mover_pid.
move_device() {
    local steps=$(($1 * 10)) args=() i
    for i in $(seq "$steps"); do
        args+=(mousemove_relative -- $((i % 2 ? 3 : -3)) $((i % 4 < 2 ? 2 : -2)) sleep 0.1)
    done
    xdotool "${args[@]}" >/dev/null 2>&1 &
    mover_pid=$!
}

declare -A start startcpu rss rest warped device med medcpu
for who in tintorel floor; do # warms the file cache
    "start_$who"; stop_program
done
for who in tintorel floor; do start[$who]=""; startcpu[$who]=""; done
for _ in 1 2 3 4 5 6 7; do
    for who in floor tintorel; do
        "start_$who"
        start[$who]+="$start_ms "
        startcpu[$who]+="$(($(cpu_ns "$app_pid") / 1000000)) "
        stop_program
    done
done

for who in tintorel floor; do
    "start_$who"
    xdotool mousemove 960 980
    sleep 2
    rss[$who]=$(rss_kb "$app_pid")
    c0=$(cpu_ns "$app_pid"); sleep 8; c1=$(cpu_ns "$app_pid")
    rest[$who]=$(ns_to_ms "$c0" "$c1")
    move_pointer 11
    sleep 1.5
    c0=$(cpu_ns "$app_pid"); sleep 8; c1=$(cpu_ns "$app_pid")
    wait "$mover_pid" 2>/dev/null || true
    warped[$who]=$(ns_to_ms "$c0" "$c1")
    xdotool mousemove 960 980 # on the desktop, below the windows
    move_device 11
    sleep 1.5
    c0=$(cpu_ns "$app_pid"); sleep 8; c1=$(cpu_ns "$app_pid")
    wait "$mover_pid" 2>/dev/null || true
    device[$who]=$(ns_to_ms "$c0" "$c1")
    stop_program
done

row() { printf '%-34s %12s %16s\n' "$@"; }
row "" "Tintorel" "bare Qt window"
for who in tintorel floor; do
    med[$who]=$(printf '%s\n' ${start[$who]} | median)
    medcpu[$who]=$(printf '%s\n' ${startcpu[$who]} | median)
done
row "start to mapped window (median)" "${med[tintorel]} ms" "${med[floor]} ms"
row "CPU until mapped (median)" "${medcpu[tintorel]} ms" "${medcpu[floor]} ms"
row "RSS after start" "$((rss[tintorel] / 1024)).$((rss[tintorel] % 1024 * 10 / 1024)) MB" \
    "$((rss[floor] / 1024)).$((rss[floor] % 1024 * 10 / 1024)) MB"
row "CPU over 8 s, pointer at rest" "${rest[tintorel]} ms" "${rest[floor]} ms"
row "CPU over 8 s, pointer placed" "${warped[tintorel]} ms" "${warped[floor]} ms"
row "CPU over 8 s, pointer moved" "${device[tintorel]} ms" "${device[floor]} ms"
echo "starts, Tintorel: ${start[tintorel]}(ms)"
echo "starts, bare Qt window: ${start[floor]}(ms)"
echo "CPU until mapped, Tintorel: ${startcpu[tintorel]}(ms)"
echo "CPU until mapped, bare Qt window: ${startcpu[floor]}(ms)"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
