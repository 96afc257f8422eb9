#!/usr/bin/env bash
# `tintorel pick` on a private Xvfb with openbox: the time from the command to its frozen screen
# on the display (the pick window mapped), and from the click to the printed code, five picks.
#   bench/app/pick.sh          (uses build/app/tintorel, or $TINTOREL_PROGRAM)
set -euo pipefail
source "$(dirname "$0")/../common.sh"

require_program

start_x
install_program
echo "tintorel pick on $(nproc) cores, display $DISPLAY (Xvfb 1920x1080x24, openbox), load: $(cut -d' ' -f1-3 /proc/loadavg)"

shown=()
printed=()
for i in 0 1 2 3 4 5; do
    xdotool mousemove 960 540
    # The printed code goes to program.log.
    start_window '^Tintorel$' "$work/tintorel" pick ||
        { echo "the frozen screen did not appear" >&2; exit 1; }
    sleep 0.3 # the window takes the pointer and the keyboard
    t2=$(now_ms)
    xdotool click 1
    for _ in $(seq 3000); do
        [ -s "$work/program.log" ] && break
        sleep 0.002
    done
    t3=$(now_ms)
    wait "$probe_pid"
    # The first pick warms the file cache and is not counted.
    [ "$i" -gt 0 ] && shown+=("$start_ms") && printed+=($((t3 - t2)))
done
printf 'pick to frozen screen shown:  %6d ms   (picks: %s)\n' \
    "$(printf '%s\n' "${shown[@]}" | median)" "${shown[*]}"
printf 'click to printed code:        %6d ms   (picks: %s; one xdotool start included)\n' \
    "$(printf '%s\n' "${printed[@]}" | median)" "${printed[*]}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
