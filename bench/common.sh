# Shared by the measuring scripts of bench/ (sourced, not run): a private Xvfb with openbox,
# a private copy of the program with its own settings file, and small measuring helpers.
# Times are in milliseconds from `date +%s%N`; every probe (xdotool, xclip) is a process start,
# so latencies include a few milliseconds of probe cost, which run_all.sh measures and prints.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TINTOREL_BUILD_DIR:-$root/build}"
program="${TINTOREL_PROGRAM:-$build/app/tintorel}"
work="$(mktemp -d /tmp/tintorel-bench.XXXXXX)"
xvfb_pid=""
wm_pid=""
app_pid=""

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

# Stops the script when the program to measure is not built.
require_program() {
    [ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 2; }
}

bus_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_x() {
    local fifo="$work/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    local n
    read -r n <"$fifo"
    export DISPLAY=":$n"
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    # Something to sample: a grey root instead of black.
    xsetroot -solid '#336699' 2>/dev/null || true
}

# A session bus of the run's own, as a desktop has one (without any, libdbus would start one for
# the X display and leave it running).
start_bus() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 1
    export DBUS_SESSION_BUS_ADDRESS="${out%%$'\n'*}"
    bus_pid="${out##*$'\n'}"
}

# The program is copied into the work folder, so that its settings and auto-save files live
# there. write_settings KEY=VALUE... gives the settings file (section Main).
install_program() {
    cp "$program" "$work/tintorel"
}
write_settings() {
    { printf '[Main]\r\n'; for kv in "$@"; do printf '%s\r\n' "$kv"; done; } >"$work/tintorel.ini"
}

# Starts the program; sets app_pid, app_window, start_ms (milliseconds until its window is
# mapped) and start_cpu (its CPU time until then, in clock ticks).
start_program() {
    start_window '^Tintorel$' "$work/tintorel"
}

# start_window TITLE_REGEX COMMAND...: starts a program and waits for its window, as
# start_program does. bench/app/map_probe starts it and sleeps in the X server's events until
# the window is viewable, so that nothing else takes the cores during the start; the probe stays
# the program's parent until it ends, and probe_pid is the probe's (waiting for it waits for the
# program and gives its exit status).
start_window() {
    local title="$1" probe="$build/bench/app/map_probe" fifo="$work/probe.fifo"
    shift
    [ -x "$probe" ] || { echo "no $probe: build the target map_probe" >&2; return 1; }
    rm -f "$fifo"
    mkfifo "$fifo"
    "$probe" "$title" "$work/program.log" "$@" >"$fifo" &
    probe_pid=$!
    app_pid="" start_ms=""
    read -r app_pid start_ms <"$fifo" || true
    [ -n "$start_ms" ] || { echo "the window $title did not appear" >&2; return 1; }
    app_window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1)
    start_cpu=$(cpu_ticks "$app_pid")
}

# Closes the window the way a user does (Alt+F4 through the window manager); sets stop_ms, the
# milliseconds until the process has ended.
stop_program() {
    local t0 t1
    xdotool windowactivate --sync "$app_window" >/dev/null 2>&1 || true
    t0=$(now_ms)
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 6000); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.005
    done
    t1=$(now_ms)
    if kill -0 "$app_pid" 2>/dev/null; then
        kill -9 "$app_pid"
        echo "the program did not end after Alt+F4" >&2
    fi
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    stop_ms=$((t1 - t0))
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
# User plus system CPU time of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Moves the pointer every 100 ms for the given seconds, in the background (one xdotool process
# with sleep steps, so that process starts do not stretch the rhythm); sets mover_pid.
move_pointer() {
    local steps=$(($1 * 10)) args=() i
    for i in $(seq "$steps"); do
        args+=(mousemove $((100 + (i * 37) % 1700)) $((100 + (i * 53) % 900)) sleep 0.1)
    done
    xdotool "${args[@]}" >/dev/null 2>&1 &
    mover_pid=$!
}
