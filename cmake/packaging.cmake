# The Debian package a school's IT deploys with `apt install ./distorsia_<version>_amd64.deb`:
# `cpack -G DEB` in a build tree (./dev.sh package). It holds what `cmake --install` puts in
# place, under /usr: the program, its help, the desktop entry, the metainfo and the icons.

set(DISTORSIA_PACKAGE_MAINTAINER "Distorsia developers <distorsia@example.org>" CACHE STRING
    "Maintainer field of the Debian package: who answers for this build")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME distorsia)
set(CPACK_PACKAGE_VENDOR Distorsia)
set(CPACK_PACKAGE_CONTACT "${DISTORSIA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build's debugging sections stay in the build tree; the package gets the program alone.
set(CPACK_STRIP_FILES ON)

# distorsia_<version>_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (Qt, QCustomPlot, the C++ runtime) become dependencies on
# the Debian packages that hold them, as dpkg-shlibdeps (dpkg-dev) reads them from the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads at run time without linking it: Qt's French texts (the standard
# buttons and dialogs), loaded at start. Qt Multimedia plays sound through libpulse, which
# libqt6multimedia6 brings, to the desktop's sound server: PipeWire's PulseAudio service on
# a Debian 12 desktop, PulseAudio on older ones. On a Wayland session Qt runs natively with
# its Wayland plugin, and through XWayland without it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, qt6-wayland")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching tool for acoustics: distortion, spectrum and sampling of tones")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Distorsia is a desktop teaching tool for acoustics, with a French interface.
A teacher types a degree-6 polynomial, a nonlinear transfer curve, and a few
pure tones; Distorsia draws the curve, the test signal, its distorted image
and its spectrum. It also shows what sampling at one rate and reading at
another do to a signal (aliasing), plays the signals and writes them as WAV
files, and builds WAV notes from a table of harmonics.

Distorsia est un outil d'enseignement de l'acoustique : distorsion non
linéaire de sons purs par un polynôme de transfert de degré 6, spectre,
échantillonnage et repliement, export WAV, notes construites à partir de
leurs harmoniques.]=])

include(CPack)
