#!/usr/bin/env bash
# Quick start on Debian 12:
#   ./dev.sh run    installs what is missing, builds the program alone and starts Distorsia
#   ./dev.sh test   installs what is missing, builds everything, runs every test (then the core
#                   tests once more under AddressSanitizer and UndefinedBehaviorSanitizer)
#   ./dev.sh package  installs what is missing, builds the program alone and makes the Debian
#                     package build/package/distorsia_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")"

# What the program needs, then what its tests and benchmarks add.
program_packages=(cmake ninja-build g++ pkg-config
                  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n libqcustomplot-dev libqcustomplot2.1-qt6
                  libsndfile1-dev)
# pulseaudio plays the sound test through a private server with a null output; parec records it.
# sox makes the recordings the reader is tested on (libsox-fmt-mp3 for MP3); poppler-utils reads
# the written report back (its text, its pictures, its pages drawn).
test_packages=(libgtest-dev libbenchmark-dev libfftw3-dev pulseaudio pulseaudio-utils sox libsox-fmt-mp3 poppler-utils)
# cpack's Debian generator reads the program's libraries with dpkg-shlibdeps (dpkg-dev) and file.
package_packages=(dpkg-dev file)
# The package test also validates the metainfo and the desktop entry.
package_test_packages=(appstream desktop-file-utils)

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

# Optimised as the package is (-O2), without its debugging information: neither starting the
# program nor the tests need it (they name their failures by file and line), and it took a
# third of the compiling time.
configure() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@" >/dev/null
}

case "${1:-}" in
run)
    install_missing "${program_packages[@]}"
    configure -DDISTORSIA_TESTS=OFF -DDISTORSIA_BENCHMARKS=OFF
    cmake --build build --target distorsia
    exec build/src/app/distorsia
    ;;
test)
    install_missing "${program_packages[@]}" "${test_packages[@]}" "${package_packages[@]}" "${package_test_packages[@]}"
    configure -DDISTORSIA_TESTS=ON -DDISTORSIA_BENCHMARKS=ON
    cmake --build build
    # As many tests at once as there are cores: each GUI test has its own offscreen
    # display and each sound test its own private server.
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    # Line tables (-g1) are all the sanitizers' reports need to name a file and a line.
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DDISTORSIA_SANITIZE=ON \
          -DDISTORSIA_GUI=OFF -DDISTORSIA_BENCHMARKS=OFF >/dev/null
    cmake --build build/asan
    ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
    ;;
package)
    install_missing "${program_packages[@]}" "${package_packages[@]}"
    # In a tree of its own, with its debugging information (-O2 as the tests); cpack strips the program.
    cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DDISTORSIA_TESTS=OFF -DDISTORSIA_BENCHMARKS=OFF >/dev/null
    cmake --build build/package --target distorsia
    cpack --config build/package/CPackConfig.cmake -G DEB -B build/package
    ;;
*)
    echo "usage: ./dev.sh run | ./dev.sh test | ./dev.sh package" >&2
    exit 2
    ;;
esac
