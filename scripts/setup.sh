#!/usr/bin/env bash
# Installs what building and testing Nightfall needs, from Debian's packages. Idempotent: when
# everything is present it only checks and returns. Needs root (or sudo) on a fresh machine.
set -euo pipefail

packages=(
    cmake make g++ clang libclang-rt-14-dev   # host build, sanitizers, libFuzzer
    clang-format                              # the formatting check
    libgtest-dev libgmock-dev googletest      # host tests; sources for the Windows tests
    g++-mingw-w64-i686 g++-mingw-w64-x86-64   # Windows builds (their win32 thread model)
    wine wine32:i386 wine64 fonts-wine winbind # running them
    xvfb x11-utils xdotool imagemagick        # a virtual display, driving it, screenshots
    procps psmisc                             # process tools for the runners
    nsis zip unzip                            # the installer and the release files
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "setup: installing ${missing[*]}" >&2
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
