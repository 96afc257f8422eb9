#!/usr/bin/env bash
# Installs the Debian packages Tintorel needs to build, run and test, when they are missing.
# Safe to run any number of times: it does nothing when everything is present.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libxcb1-dev libxcb-xinput-dev libxcb-keysyms1-dev libxcb-shm0-dev libxcb-shape0-dev
    libxcb-xfixes0-dev libxcb-randr0-dev libxcb-damage0-dev libxcb-record0-dev libxcb-icccm4-dev libsm-dev libice-dev
    libxkbcommon-dev libxkbcommon-x11-dev libxcb-xkb-dev libxcb-xtest0-dev x11-xkb-utils xkb-data
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool openbox xclip dbus dbus-x11 libglib2.0-bin x11-utils fonts-dejavu-core
    libpipewire-0.3-dev libspa-0.2-dev qt6-wayland libdbus-1-dev libfontconfig-dev
    pipewire pipewire-bin wireplumber mutter xwayland sway libwayland-bin libwayland-dev
    qt6-translations-l10n
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    dpkg-dev desktop-file-utils appstream lintian man-db
    chromium # the browser test's judge of CSS codes (ctest -L browser); the program never uses it
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
