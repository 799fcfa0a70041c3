#!/usr/bin/env bash
# Builds the release files in build/release/:
#   nightfall-setup-<version>.exe   the installer (the 32-bit program, for every Windows family)
#   nightfall-<version>-win32.zip   the 32-bit program alone, to copy and run
#   nightfall-<version>-win64.zip   the 64-bit program alone
#   SHA256SUMS                      the checksums of the three
# The version is the one of CMakeLists.txt's project() line. Builds the win32 and win64 presets
# first (only the program). The zips carry fixed times, so the same programs give the same zips.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -nE 's/^project\(Nightfall VERSION ([0-9]+)\.([0-9]+)[ )].*/\1.\2/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package: no version in CMakeLists.txt's project() line" >&2; exit 1; }
# The four numbers of a version resource: 2.03 is 2.3.0.0.
fileversion=$(( 10#${version%%.*} )).$(( 10#${version#*.} )).0.0

for preset in win32 win64; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)" --target nightfall >/dev/null
done

out=build/release
rm -rf "$out"
mkdir -p "$out"
root=$(pwd)

makensis -V2 -DVERSION="$version" -DFILEVERSION="$fileversion" \
    -DPROGRAM="$root/build/win32/nightfall.exe" \
    -DOUTFILE="$root/$out/nightfall-setup-$version.exe" installer/nightfall.nsi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for arch in win32 win64; do
    mkdir -p "$stage/$arch"
    cp "build/$arch/nightfall.exe" "$stage/$arch/nightfall.exe"
    touch -d "@${SOURCE_DATE_EPOCH:-946684800}" "$stage/$arch/nightfall.exe"
    (cd "$stage/$arch" && TZ=UTC zip -q -X -9 "$root/$out/nightfall-$version-$arch.zip" nightfall.exe)
done

(cd "$out" && sha256sum "nightfall-setup-$version.exe" "nightfall-$version-win32.zip" \
    "nightfall-$version-win64.zip" >SHA256SUMS)
echo "package: $(cd "$out" && ls | tr '\n' ' ')"
