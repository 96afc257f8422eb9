# Sourced by the Wayland benchmarks: a private desktop of headless mutter (no GPU) with PipeWire,
# the tests' stand-in portal (mutter's own screen cast, cursor as metadata, a stream per monitor;
# the portal's global shortcuts), a remote desktop for input on fd 5 and a full-screen window of
# known colour; and the pointer patterns and CPU counts the benchmarks share. Uses build/, or
# $TINTOREL_BUILD_DIR; the sourcing script sets root, the checkout's folder.
build="${TINTOREL_BUILD_DIR:-$root/build}"
for f in tests/wayland/portal/tintorel_test_portal tests/wayland/tintorel_test_remote \
         tests/wayland/tintorel_test_colour_window bench/wayland/tintorel_bare_window; do
    [ -x "$build/$f" ] || { echo "no $build/$f: build it first" >&2; exit 2; }
done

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

# start_program PROGRAM: a copy of the program beside its settings (English, no auto-save, Alt+F
# bound as the desktop's global shortcut "freeze"), once it shares the screen and has bound the
# shortcut, with the pointer at the moving pattern's start for 3 s; sets app_pid.
start_program() {
    cp "$1" "$work/tintorel"
    printf '[Main]\r\nLanguage=English\r\nAutoSave=0\r\nZoomState=1\r\nPickingArea=0\r\nHotkeyFreeze=32838\r\n' >"$work/tintorel.ini"
    : >"$work/portal.log"
    "$work/tintorel" >"$work/program.log" 2>&1 &
    app_pid=$!; pids+=($app_pid)
    wait_for 'grep -q OpenPipeWireRemote "$work/portal.log" && grep -q "^Bound " "$work/portal.log"'
    echo "move 100 900" >&5
    sleep 3
}

# cpu_of PID... -- COMMAND...: runs the command and prints the CPU time of each PID in ms.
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
