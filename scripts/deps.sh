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

# One question to the package database for all of them (each question reads
# the whole database): a line "name status" for each package dpkg knows; a
# package it does not know gets no line (and makes dpkg-query fail), so it
# counts as missing like one known but not installed.
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null || true)
missing=""
for p in $PACKAGES; do
    case "
$installed
" in
    *"
$p install ok installed
"*) ;;
    *) missing="$missing $p" ;;
    esac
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
