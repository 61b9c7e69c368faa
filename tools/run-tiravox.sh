#!/bin/sh
# Starts tiravox in the player's data folder, ${XDG_DATA_HOME:-~/.local/share}/tiravox.
# The folder is made from the project's data/ the first time; after that it
# belongs to the player and nothing in it is ever overwritten.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM="$ROOT/build/release/tiravox"
DATA="${XDG_DATA_HOME:-$HOME/.local/share}/tiravox"

if [ ! -d "$DATA" ]; then
  mkdir -p "$DATA"
  cp -R "$ROOT/data/." "$DATA/"
  echo "data folder made: $DATA"
fi
mkdir -p "$DATA/listes"
[ -e "$DATA/users.dat" ] || : > "$DATA/users.dat"
cd "$DATA"
exec "$PROGRAM"
