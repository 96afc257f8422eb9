#!/usr/bin/env bash
# The main window's own cost on a private Xvfb with openbox: CPU time of the running program over
# 10 s with the pointer at rest (goal: under 25 ms) and with the pointer moving every 100 ms
# (goal: under 200 ms), and the time from start to the mapped window (median of five starts).
#   bench/app/measure.sh          (uses build/app/tintorel, or $TINTOREL_PROGRAM)
set -euo pipefail
source "$(dirname "$0")/../common.sh"
source "$(dirname "$0")/../cpu.sh"

[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 2; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

start_x
install_program
write_settings Language=English AutoSave=0 ZoomState=1 PickingArea=0
echo "Tintorel main window on $(nproc) cores, display $DISPLAY (Xvfb 1920x1080x24, openbox)"

start_program; stop_program # warms the file cache
starts=()
for _ in 1 2 3 4 5; do
    start_program; starts+=("$start_ms"); stop_program
done
printf 'start to mapped window:        %6d ms   (starts: %s)\n' \
    "$(printf '%s\n' "${starts[@]}" | median)" "${starts[*]}"

start_program
xdotool mousemove 960 900
sleep 2
c0=$(cpu_ns "$app_pid"); sleep 10; c1=$(cpu_ns "$app_pid")
printf 'CPU over 10 s, pointer at rest: %6s ms (goal < 25 ms)\n' "$(ns_to_ms "$c0" "$c1")"

move_pointer 11
sleep 0.5
c0=$(cpu_ns "$app_pid"); sleep 10; c1=$(cpu_ns "$app_pid")
wait "$mover_pid" 2>/dev/null || true
printf 'CPU over 10 s, pointer moving:  %6s ms (goal < 200 ms)\n' "$(ns_to_ms "$c0" "$c1")"
stop_program
