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
build="${TINTOREL_BUILD_DIR:-$root/build}"
program="${TINTOREL_PROGRAM:-$build/app/tintorel}"
for f in tests/wayland/portal/tintorel_test_portal tests/wayland/tintorel_test_remote \
         tests/wayland/tintorel_test_colour_window bench/wayland/tintorel_bare_window; do
    [ -x "$build/$f" ] || { echo "no $build/$f: build it first" >&2; exit 2; }
done
[ -x "$program" ] || { echo "no $program: build it first" >&2; exit 2; }

work="$(mktemp -d /tmp/tintorel-wlbench.XXXXXX)"
pids=()
stop_all() {
    exec 5>&- 2>/dev/null || true
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    # mutter sometimes lets a terminate signal pass while it renders: it gets five seconds.
    local pid
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT

source "$root/bench/cpu.sh"
wait_for() { for _ in $(seq 600); do eval "$1" && return 0; sleep 0.05; done; return 1; }
rss_mb() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# start_desktop MONITOR...: bus, PipeWire, mutter with these virtual monitors, the portal, the
# remote desktop (fd 5) and a full-screen window of known colour.
start_desktop() {
    rm -rf "$work/run" && mkdir -m 700 "$work/run"
    export XDG_RUNTIME_DIR="$work/run"
    rm -f "$work"/*.out "$work"/*.log "$work/bus" "$work/remote.in"
    dbus-daemon --session --nofork --nosyslog --print-address=1 >"$work/bus" 2>/dev/null &
    pids+=($!)
    wait_for '[ -s "$work/bus" ]'
    export DBUS_SESSION_BUS_ADDRESS="$(head -1 "$work/bus")"
    pipewire >/dev/null 2>&1 &
    pw_pid=$!; pids+=($pw_pid)
    wait_for '[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]'
    wireplumber >/dev/null 2>&1 &
    pids+=($!)
    local monitors=() m
    for m in "$@"; do monitors+=(--virtual-monitor "$m"); done
    mutter --wayland --headless --no-x11 "${monitors[@]}" \
        --wayland-display tintorel-bench >/dev/null 2>&1 &
    mutter_pid=$!; pids+=($mutter_pid)
    wait_for '[ -S "$XDG_RUNTIME_DIR/tintorel-bench" ]'
    export WAYLAND_DISPLAY=tintorel-bench
    unset DISPLAY QT_QPA_PLATFORM
    "$build/tests/wayland/portal/tintorel_test_portal" --log "$work/portal.log" \
        --set screencast.source=mutter screencast globalshortcuts >"$work/portal.out" 2>/dev/null &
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
}

# measure PID...: runs the rest of the line's command (after --) and prints the CPU time of each
# PID in milliseconds.
cpu_of() {
    local targets=() before=() i
    while [ "$1" != "--" ]; do targets+=("$1"); shift; done
    shift
    for i in "${!targets[@]}"; do before[i]=$(cpu_ns "${targets[i]}"); done
    "$@"
    for i in "${!targets[@]}"; do printf ' %s' "$(ns_to_ms "${before[i]}" "$(cpu_ns "${targets[i]}")")"; done
}
rest() { sleep 10; }
# The moving pattern once quickly (about a second), then the pointer at its start for 2 s.
first_pass() {
    for i in $(seq 100); do echo "move $((100 + (i * 7) % 600)) $((900 - (i * 3) % 300))" >&5; sleep 0.01; done
    echo "move 100 900" >&5
    sleep 2
}
moving() {
    for i in $(seq 100); do echo "move $((100 + (i * 7) % 600)) $((900 - (i * 3) % 300))" >&5; sleep 0.1; done
}
shortcut() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.tintorel.test.GlobalShortcuts.Activate "string:$1" |
        grep -q true || { echo "the shortcut $1 is not bound" >&2; return 1; }
}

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

    cp "$program" "$work/tintorel"
    # Alt+F freezes (bound as the desktop's global shortcut "freeze").
    printf '[Main]\r\nLanguage=English\r\nAutoSave=0\r\nZoomState=1\r\nPickingArea=0\r\nHotkeyFreeze=32838\r\n' >"$work/tintorel.ini"
    "$work/tintorel" >"$work/program.log" 2>&1 &
    app_pid=$!; pids+=($app_pid)
    wait_for 'grep -q OpenPipeWireRemote "$work/portal.log" 2>/dev/null && grep -q "^Bound " "$work/portal.log"'
    echo "move 100 900" >&5
    sleep 3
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
