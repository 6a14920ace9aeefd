#!/usr/bin/env bash
# Quick start on Debian 12:
#   ./dev.sh run    installs what is missing, builds the program alone and starts Distorsia
#   ./dev.sh test   installs what is missing, builds everything, runs every test (then the core
#                   tests once more under AddressSanitizer and UndefinedBehaviorSanitizer)
set -euo pipefail
cd "$(dirname "$0")"

# What the program needs, then what its tests and benchmarks add.
program_packages=(cmake ninja-build g++ pkg-config
                  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n libqcustomplot-dev libqcustomplot2.1-qt6)
# pulseaudio plays the sound test through a private server with a null output; parec records it.
test_packages=(libgtest-dev libbenchmark-dev libsndfile1-dev libfftw3-dev pulseaudio pulseaudio-utils)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

case "${1:-}" in
run)
    install_missing "${program_packages[@]}"
    configure -DDISTORSIA_TESTS=OFF -DDISTORSIA_BENCHMARKS=OFF
    cmake --build build --target distorsia
    exec build/src/app/distorsia
    ;;
test)
    install_missing "${program_packages[@]}" "${test_packages[@]}"
    configure -DDISTORSIA_TESTS=ON -DDISTORSIA_BENCHMARKS=ON
    cmake --build build
    ctest --test-dir build --output-on-failure
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDISTORSIA_SANITIZE=ON \
          -DDISTORSIA_GUI=OFF -DDISTORSIA_BENCHMARKS=OFF >/dev/null
    cmake --build build/asan
    ctest --test-dir build/asan --output-on-failure
    ;;
*)
    echo "usage: ./dev.sh run | ./dev.sh test" >&2
    exit 2
    ;;
esac
