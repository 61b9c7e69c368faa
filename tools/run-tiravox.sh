#!/bin/sh
# Starts tiravox in the player's data folder, ${XDG_DATA_HOME:-~/.local/share}/tiravox.
# The folder is made from the project's data/ the first time; after that it
# belongs to the player and nothing in it is ever overwritten. The demo lists
# are written into its listes/ only while that folder holds none of the
# catalogue's lists.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM="$ROOT/build/release/tiravox"
DEMO="$ROOT/build/release/tools/tv_make_demo"
DATA="${XDG_DATA_HOME:-$HOME/.local/share}/tiravox"

if [ ! -d "$DATA" ]; then
  mkdir -p "$DATA"
  cp -R "$ROOT/data/images" "$ROOT/data/APP05.WAV" "$DATA/"
  echo "data folder made: $DATA"
fi
mkdir -p "$DATA/listes"
[ -e "$DATA/users.dat" ] || : > "$DATA/users.dat"
"$DEMO" "$DATA"
cd "$DATA"
exec "$PROGRAM"
