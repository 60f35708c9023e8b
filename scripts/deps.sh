#!/bin/sh
# Installs the Debian packages the build, the program and the tests need,
# when any is missing. Run as root (or with sudo available).
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config git ccache
clang libclang-rt-14-dev lld
googletest libgtest-dev libgmock-dev libbenchmark-dev
libsdl2-dev libx11-dev libxtst-dev libfreetype-dev libfontconfig-dev fonts-arphic-uming fonts-nanum
libcurl4-openssl-dev libfluidsynth-dev timgm6mb-soundfont zlib1g-dev
xvfb xauth python3 python3-pil
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" != 0 ]; then
    SUDO="sudo"
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
