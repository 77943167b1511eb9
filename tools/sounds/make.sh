#!/usr/bin/env bash
# Regenerates the game's sound clips: builds the synthesiser, renders WAV files and encodes them as OGG
# with sox (needed only here: apt-get install sox libsox-fmt-base).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build --preset default --target sarumpa-sounds -j8 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
./build/tools/sarumpa-sounds "$work"
for clip in button match win lose wheel_spin tick prize pick1 pick2 pick3 pick4 pick5 pick6 pick7 pick8; do
  sox "$work/$clip.wav" -C 2 "assets/sounds/$clip.ogg"
done
for track in main0 main1 main2; do
  sox "$work/$track.wav" -C 0 "assets/music/$track.ogg"
done
du -ch assets/sounds/*.ogg assets/music/*.ogg | tail -n 1
