#!/bin/sh
# Makes sure Debian's French word list (package wfrench) is installed; the
# benchmark builds its lists from /usr/share/dict/french.
set -e
[ -r /usr/share/dict/french ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "installing: wfrench" >&2
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq wfrench >&2 ||
  { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq wfrench >&2; }
