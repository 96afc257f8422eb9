#!/usr/bin/env bash
# Measures the real program on a private Xvfb (with openbox) and runs the Google Benchmark
# programs of bench/. Prints:
#   start to mapped window, RSS after start, CPU over 10 s at rest and while the pointer moves
#   every 100 ms, capture latency from hotkey press to clipboard, and the time a 100 000-entry
#   colour list adds to start (auto-load) and to exit (auto-save).
#   bench/run_all.sh [--no-build] [--no-gbench]
set -euo pipefail
source "$(dirname "$0")/common.sh"

do_build=1
do_gbench=1
for a in "$@"; do
    case "$a" in
    --no-build) do_build=0 ;;
    --no-gbench) do_gbench=0 ;;
    *) echo "usage: $0 [--no-build] [--no-gbench]" >&2; exit 2 ;;
    esac
done
[ "$do_build" = 1 ] && "$root/scripts/build.sh" >/dev/null

hz=$(getconf CLK_TCK)

start_x
install_program
base_settings=(Language=English AutoCopy=1 Hotkey=32856 ZoomState=1 PickingArea=0)
echo "Tintorel measurements on $(nproc) cores, $(uname -r), display $DISPLAY (Xvfb 1920x1080x24, openbox)"

# Start to mapped window: the first start warms the file cache; the median of five follows.
write_settings "${base_settings[@]}" AutoSave=0
start_program; stop_program
starts=()
for _ in 1 2 3 4 5; do
    start_program; starts+=("$start_ms"); stop_program
done
start_med=$(printf '%s\n' "${starts[@]}" | median)
printf 'start to mapped window:             %5d ms (median of 5: %s)\n' "$start_med" "${starts[*]}"

start_program
sleep 2
printf 'RSS after start:                    %5d kB\n' "$(rss_kb "$app_pid")"

c0=$(cpu_ticks "$app_pid"); sleep 10; c1=$(cpu_ticks "$app_pid")
awk -v t=$((c1 - c0)) -v hz="$hz" \
    'BEGIN {printf "CPU over 10 s at rest:              %5.1f %% of one core\n", 100 * t / hz / 10}'

move_pointer 10
c0=$(cpu_ticks "$app_pid"); sleep 10; c1=$(cpu_ticks "$app_pid")
wait "$mover_pid" 2>/dev/null || true
awk -v t=$((c1 - c0)) -v hz="$hz" \
    'BEGIN {printf "CPU over 10 s, pointer moving:      %5.1f %% of one core\n", 100 * t / hz / 10}'

# Capture latency: the clipboard holds a marker; Alt+X is pressed; the clipboard is read until
# it holds something else (Auto Copy is on). The cost of one probe round is measured alone.
probe=()
for i in $(seq 10); do
    t0=$(now_ms); xclip -selection clipboard -o >/dev/null 2>&1 || true; t1=$(now_ms)
    probe+=($((t1 - t0)))
done
probe_med=$(printf '%s\n' "${probe[@]}" | median)
lat=()
for i in $(seq 20); do
    printf 'marker-%d' "$i" | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool mousemove $((200 + i * 40)) 300
    sleep 0.3
    t0=$(now_ms)
    xdotool key --clearmodifiers alt+x
    while [ "$(now_ms)" -lt $((t0 + 2000)) ]; do
        text=$(xclip -selection clipboard -o 2>/dev/null || true)
        [ "$text" != "marker-$i" ] && [ -n "$text" ] && break
    done
    t1=$(now_ms)
    [ "$text" = "marker-$i" ] && { echo "capture $i did not reach the clipboard" >&2; continue; }
    lat+=($((t1 - t0)))
done
[ ${#lat[@]} -eq 0 ] && lat=(-1)
lat_med=$(printf '%s\n' "${lat[@]}" | median)
printf 'capture latency, hotkey to clipboard: %3d ms median of %d (min %d, max %d; includes xdotool and xclip starts, one clipboard read alone takes %d ms)\n' \
    "$lat_med" "${#lat[@]}" "$(printf '%s\n' "${lat[@]}" | sort -n | head -1)" \
    "$(printf '%s\n' "${lat[@]}" | sort -n | tail -1)" "$probe_med"
stop_program

# 100 000 entries: the auto-save file is read during start and written at exit; the difference
# to an empty list is the cost of opening and saving it. Wall times on a busy machine vary by
# more than the open costs, so the program's CPU time until its window is mapped is compared too.
make_list() {
    awk 'BEGIN { for (i = 0; i < 100000; i++) {
        c = (i * 7919) % 16777216
        if (i % 10 == 0) printf "%06X comment number %d\r\n", c, i; else printf "%06X\r\n", c } }' \
        >"$work/tintorel.txt"
}
write_settings "${base_settings[@]}" AutoSave=1
rm -f "$work/tintorel.txt"
empty_start=(); empty_stop=(); big_start=(); big_stop=(); empty_cpu=(); big_cpu=()
for _ in 1 2 3; do
    rm -f "$work/tintorel.txt"
    start_program; empty_start+=("$start_ms"); empty_cpu+=("$start_cpu")
    sleep 1; stop_program; empty_stop+=("$stop_ms")
    make_list
    start_program; big_start+=("$start_ms"); big_cpu+=("$start_cpu")
    sleep 1; stop_program; big_stop+=("$stop_ms")
done
saved=$(grep -c . "$work/tintorel.txt" || true)
es=$(printf '%s\n' "${empty_start[@]}" | median); bs=$(printf '%s\n' "${big_start[@]}" | median)
ee=$(printf '%s\n' "${empty_stop[@]}" | median); be=$(printf '%s\n' "${big_stop[@]}" | median)
ec=$(printf '%s\n' "${empty_cpu[@]}" | median); bc=$(printf '%s\n' "${big_cpu[@]}" | median)
printf '100 000-entry list, open at start:  %5d ms wall (start %d ms against %d ms with no list), %d ms CPU (%d against %d)\n' \
    $((bs - es)) "$bs" "$es" $(((bc - ec) * 1000 / hz)) $((bc * 1000 / hz)) $((ec * 1000 / hz))
printf '100 000-entry list, save at exit:   %5d ms (exit %d ms against %d ms with no list; %s lines written)\n' \
    $((be - ee)) "$be" "$ee" "$saved"

if [ "$do_gbench" = 1 ]; then
    # Every Google Benchmark program of bench/<area>/ (they run on this script's Xvfb).
    for b in $(find "$build/bench" -mindepth 2 -maxdepth 2 -type f -executable | sort); do
        echo
        echo "== $(basename "$b")"
        "$b" --benchmark_min_time=0.2 2>&1 | grep -v '^\*\*\*'
    done
fi
