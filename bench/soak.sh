#!/usr/bin/env bash
# Soak: runs the real program on a private Xvfb (with openbox) for the given time while the
# pointer moves and a colour is captured (Alt+X) every 100 ms; reports RSS at start and end.
#   bench/soak.sh SECONDS [--no-build]
# RSS at start is taken 10 s after the window appears (once start-up allocations have settled);
# a line with the RSS is printed every minute. Exit status 1 when RSS grew by 2 MB or more.
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds="${1:?usage: bench/soak.sh SECONDS [--no-build]}"
[ "${2:-}" = "--no-build" ] || "$root/scripts/build.sh" >/dev/null

start_x
install_program
# Auto Copy on, so every capture also goes to the clipboard; Auto Save on, so that the list
# written at exit shows how many captures arrived.
write_settings Language=English AutoCopy=1 AutoSave=1 Hotkey=32856 ZoomState=3 PickingArea=3
start_program
sleep 10
rss0=$(rss_kb "$app_pid")
cpu0=$(cpu_ticks "$app_pid")
t_start=$(now_ms)
echo "soak: $seconds s, pointer move and capture every 100 ms; RSS at start $rss0 kB"

# One xdotool process per chunk of 100 steps (a step: move, Alt+X, sleep), so that the rhythm
# does not depend on how long a process takes to start; the sleep is shortened by what the
# step's own commands took in the last chunk, so that a step lasts 100 ms.
end=$((t_start + seconds * 1000))
next_report=$((t_start + 60000))
i=0
captures=0
pause=100
while [ "$(now_ms)" -lt "$end" ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        echo "soak: the program ended after $(( ($(now_ms) - t_start) / 1000 )) s" >&2
        exit 1
    fi
    steps=$(( (end - $(now_ms)) / 100 ))
    [ "$steps" -gt 100 ] && steps=100
    [ "$steps" -lt 1 ] && steps=1
    chunk=()
    for _ in $(seq "$steps"); do
        chunk+=(mousemove $((50 + (i * 37) % 1800)) $((50 + (i * 53) % 950))
                key --clearmodifiers --delay 0 alt+x sleep "$(printf '0.%03d' "$pause")")
        i=$((i + 1))
    done
    t0=$(now_ms)
    xdotool "${chunk[@]}"
    step=$(( ($(now_ms) - t0) / steps ))
    pause=$((pause - (step - 100)))
    [ "$pause" -lt 0 ] && pause=0
    [ "$pause" -gt 100 ] && pause=100
    captures=$((captures + steps))
    if [ "$(now_ms)" -ge "$next_report" ]; then
        echo "soak: $(( ($(now_ms) - t_start) / 1000 )) s, $captures captures, RSS $(rss_kb "$app_pid") kB"
        next_report=$((next_report + 60000))
    fi
done
rss1=$(rss_kb "$app_pid")
cpu1=$(cpu_ticks "$app_pid")
elapsed=$(( ($(now_ms) - t_start) / 1000 ))
hz=$(getconf CLK_TCK)
growth=$((rss1 - rss0))
echo "soak: RSS at start $rss0 kB, at end $rss1 kB, growth $growth kB after $elapsed s and $captures captures"
awk -v t=$((cpu1 - cpu0)) -v hz="$hz" -v s="$elapsed" \
    'BEGIN {printf "soak: average CPU %.1f %% of one core\n", 100 * t / hz / s}'
stop_program
echo "soak: program ended $stop_ms ms after Alt+F4; its list held $(grep -c . "$work/tintorel.txt" 2>/dev/null || echo 0) entries"
[ "$growth" -lt 2048 ]
