#!/usr/bin/env bash
# Retakes every picture of the README and docs/ from the current build (make linux):
#   panel_preview.png  the preview scenario's first frame on the preview aircraft's main panel
#   viewer.png         the viewer playing the demo, at 27 s, the pointer resting on the
#                      captain's course knob
#   flightgear.png     the viewer fed by FlightGear (scripts/flightgear_screenshot.sh); only
#                      when FlightGear is installed (scripts/setup.sh --flightgear), else said
#                      and left as it is
#
# usage: scripts/retake_pictures.sh [OUT_DIR]   (default docs/)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs}")
bench="$root/build/linux/bench/corvane-bench"
[[ -x $bench ]] || { echo "retake_pictures.sh: build the bench first (make linux)" >&2; exit 1; }
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The README's preview: frame 0 of scenarios/preview.json on the preview aircraft's panel.
"$bench" render "$root/scenarios/preview.json" --out "$scratch/preview" \
  --panel "$root/panels/preview/Aircraft/Corvane Twin/panel/panel.cfg" --window Window00 \
  >"$scratch/render.log" 2>&1 || { cat "$scratch/render.log" >&2; exit 1; }
cp "$scratch/preview/frame_00000.png" "$out/panel_preview.png"
echo "retaken: $out/panel_preview.png"

# The viewer in a virtual screen of its own; without a window manager its window opens at
# the screen's corner, so the knob's panel pixels are screen pixels. The demo runs at 20
# frames a second: frame 540 is 27 s in, in the left turn onto the localizer.
viewer_frames=540
course_knob=(218 446)  # hsi1 at (180,225), 230/340 of its size: its course knob's lower left
SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1100x800x24" bash -c '
  "$1" view --scenario "$2" --screenshot "$3" --frames "$4" &
  viewer=$!
  window=$(xdotool search --sync --name "corvane-bench view" | head -1)
  xdotool mousemove --window "$window" "$5" "$6"
  wait $viewer
' retake "$bench" "$root/scenarios/demo.json" "$scratch/viewer.png" $viewer_frames \
  "${course_knob[@]}"
# Its few thousand colours in a palette of 256, undithered: a third of the size, the same to
# the eye.
convert "$scratch/viewer.png" +dither -colors 256 PNG8:"$out/viewer.png"
echo "retaken: $out/viewer.png"

if command -v fgfs >/dev/null || [[ -x /usr/games/fgfs ]]; then
  "$root/scripts/flightgear_screenshot.sh" "$out/flightgear.png"
else
  echo "not retaken: $out/flightgear.png needs FlightGear (scripts/setup.sh --flightgear)"
fi
