#!/bin/sh
# Installs the Debian packages that building, testing and running need,
# only those that are missing; returns at once when none is. Packages named
# as arguments are wanted too (tools/install-deps.sh wfrench: the word list
# of the demo lists).
set -e
PKGS="build-essential cmake ninja-build pkg-config qt6-base-dev libsndfile1-dev libasound2-dev \
libbenchmark-dev fonts-liberation fonts-comic-neue fonts-dejavu-extra fonts-cantarell fonts-crosextra-caladea $*"
# One question to dpkg for all of them: a package it does not know at all is
# missing too (dpkg-query names it on stderr and prints no line for it).
installed=$(dpkg-query -W -f='${Package} ${Status}\n' $PKGS 2>/dev/null | awk '/ install ok installed$/ {print $1}' || true)
missing=""
for p in $PKGS; do
  echo "$installed" | grep -qx "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
