#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and looking at the window need, skipping what is already there.
set -euo pipefail

packages=(
    juce-modules-source cmake g++ ninja-build pkg-config ccache
    libgtest-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libx11-dev libxext-dev libxrandr-dev libxinerama-dev
    libxcursor-dev libxrender-dev libpng-dev libjpeg-dev zlib1g-dev
    xvfb xauth fonts-dejavu-core
    # For looking at the window (README): a small window manager, a screenshot (xwd, convert) and clicks (xdotool).
    twm x11-apps imagemagick xdotool
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
