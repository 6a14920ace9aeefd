#!/usr/bin/env bash
# The Debian package, made by cpack from the tests' own build tree. Guards against: a package
# that misses a file where the program or the desktop looks for it (the help under
# /usr/share/distorsia, the sound player under /usr/libexec/distorsia, the desktop entry and metainfo under the application id, the icons),
# one that carries test programs, static libraries or headers, a program without its execute
# bit or files not owned by root, a Depends line that lost a library the program links or the
# French Qt texts it loads at start, a lost Recommends on the sound server, a wrong section, and
# a metainfo or desktop entry that software centres and menus would refuse.
# usage: check_package.sh <cpack> <build tree> <folder of expected lists> <work folder>
set -euo pipefail
export LC_ALL=C # one sort order for both sides of each comparison
cpack=$1 build=$2 expected=$3 work=$4

rm -rf "$work"
mkdir -p "$work"
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
debs=("$work"/distorsia_*_amd64.deb)
[ -f "${debs[0]}" ] || { echo "cpack made no distorsia_<version>_amd64.deb:"; ls "$work"; exit 1; }
deb=${debs[0]}
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
status=0

# Files (not folders): mode, owner and path.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort >"$work/files.txt"
diff -u <(sort "$expected/expected_files.txt") "$work/files.txt" || status=1

# One line a field, one line a dependency, without the version bounds dpkg-shlibdeps reads from
# the libraries of the machine that builds.
for field in Package Architecture Section Depends Recommends; do
    dpkg-deb -f "$deb" "$field" | tr ',' '\n' | sed -E 's/\([^)]*\)//g; s/^ +//; s/ +$//; s/  +/ /g' |
        grep -v '^$' | sort | sed "s/^/$field: /"
done >"$work/control.txt"
diff -u <(sort "$expected/expected_control.txt") <(sort "$work/control.txt") || status=1

dpkg-deb -x "$deb" "$work/root"
# The whole tree, so that the metainfo's launchable must name the desktop entry beside it.
appstreamcli validate-tree --no-net "$work/root" || status=1
for entry in "$work"/root/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || status=1
done
exit $status
