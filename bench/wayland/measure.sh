#!/usr/bin/env bash
# The program's cost on Wayland, beside the X11 figures of bench/app/measure.sh, on headless
# mutter (no GPU) with one 1920x1080 monitor, one 3840x2160 monitor and two 1920x1080 monitors:
#   - RSS after start, of the program and of a bare Qt Widgets window (the floor: what Qt's
#     Wayland plugin costs any program on the same compositor);
#   - CPU time over 10 s with the pointer at rest and moving every 100 ms, of the program, of
#     mutter and of PipeWire; mutter's CPU with the pointer moving over the bare window (no
#     screen cast) is the compositor's cost without the cast;
#   - the program's CPU for a first quick pass of the moving pattern, apart: the pointer's first
#     entry into the program's window makes Qt load the cursor theme, once a run;
#   - on the 3840x2160 monitor, the screen freeze: time from the freeze shortcut to the frozen
#     screen shown (the window under the pointer loses it to the program's frozen screen), RSS
#     while frozen and after the thaw, and CPU while frozen with the pointer moving.
# Everything runs in a private runtime folder with its own session bus; the screen is shared
# through the tests' stand-in portal, which records every monitor through mutter's own screen
# cast (cursor as metadata, a stream per monitor), and the freeze is the portal's global shortcut.
#   bench/wayland/measure.sh        (uses build/, or $TINTOREL_BUILD_DIR; build first)
#   bench/wayland/measure.sh 3840x2160 "1920x1080 2560x1440"     only these monitor sets
#   TINTOREL_PROGRAM=other/tintorel bench/wayland/measure.sh     measures another build's program
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/bench/wayland/desktop.sh"
program="${TINTOREL_PROGRAM:-$build/app/tintorel}"
[ -x "$program" ] || { echo "no $program: build it first" >&2; exit 2; }

echo "Tintorel on Wayland on $(nproc) cores: headless mutter (no GPU), PipeWire, screen cast with cursor metadata"
echo "program: $program"
echo "CPU in ms over 10 s; RSS in MB; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
[ $# -gt 0 ] || set -- "1920x1080" "3840x2160" "1920x1080 1920x1080"
for monitors in "$@"; do
    # shellcheck disable=SC2086
    start_desktop $monitors
    echo "== monitors: $monitors"

    "$build/bench/wayland/tintorel_bare_window" >"$work/bare.out" 2>/dev/null &
    bare_pid=$!; pids+=($bare_pid)
    wait_for 'grep -q shown "$work/bare.out"'
    sleep 3
    printf 'bare Qt window: RSS %s; mutter CPU, pointer moving, no screen cast:' "$(rss_mb $bare_pid)"
    cpu_of "$mutter_pid" -- moving
    echo
    kill "$bare_pid"; wait "$bare_pid" 2>/dev/null || true

    start_program "$program"
    echo "program: RSS after start $(rss_mb $app_pid)"
    # The moving pattern below passes over the program's window; the pointer's first entry into
    # it makes Qt's Wayland plugin load the cursor theme (once a run), so one quick pass comes
    # first and is counted apart.
    printf 'CPU the pattern passed once quickly, the pointer entering the window (program):'
    cpu_of "$app_pid" -- first_pass
    echo
    printf 'CPU pointer at rest (program mutter pipewire):'; cpu_of "$app_pid" "$mutter_pid" "$pw_pid" -- rest; echo
    printf 'CPU pointer moving (program mutter pipewire):'; cpu_of "$app_pid" "$mutter_pid" "$pw_pid" -- moving; echo
    echo "program: RSS after moving $(rss_mb $app_pid)"

    if [ "$monitors" = 3840x2160 ]; then
        # The pointer in the coloured window's corner; the frozen screen takes it over.
        echo "move 0 0" >&5
        sleep 1
        left=$(grep -c left "$work/colour.out" || true)
        t0=$(now_ms)
        shortcut freeze
        step=0
        until [ "$(grep -c left "$work/colour.out" || true)" -gt "$left" ]; do
            step=$((1 - step)); echo "move $step 0" >&5; sleep 0.01
            [ $(($(now_ms) - t0)) -lt 20000 ] || { echo "the frozen screen did not appear" >&2; break; }
        done
        t1=$(now_ms)
        sleep 2
        echo "freeze: shortcut to frozen screen shown $((t1 - t0)) ms; RSS while frozen $(rss_mb $app_pid)"
        printf 'CPU frozen, pointer moving (program mutter pipewire):'; cpu_of "$app_pid" "$mutter_pid" "$pw_pid" -- moving; echo
        shortcut freeze
        sleep 2
        echo "after the thaw: RSS $(rss_mb $app_pid)"
    fi
    stop_all
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
