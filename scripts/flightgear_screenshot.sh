#!/usr/bin/env bash
# The README's picture of the viewer flying the 28L ILS, fed by FlightGear: both in one
# virtual X screen, FlightGear on the left on its autopilot, the viewer on the right; after
# the autopilot has settled, the viewer's window is saved as OUT, and the whole screen, the
# viewer beside FlightGear's own view, as build/flightgear/side_by_side.png (FlightGear's
# pictures are FlightGear's artwork and stay out of the repository).
#
# usage: scripts/flightgear_screenshot.sh [OUT.png]   (default docs/flightgear.png)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/flightgear.png}
if [[ ${CORVANE_IN_SCREEN:-} != 1 ]]; then
  export CORVANE_IN_SCREEN=1
  exec timeout 300 dbus-run-session -- xvfb-run -a -s "-screen 0 1860x640x24" "$0" "$out"
fi

out_port=5750
in_port=5751
props_port=5752
fg_view=(--geometry=680x600)
setsid "$root/scripts/flightgear.sh" --flight approach --out $out_port --in $in_port \
  --props $props_port -- "${fg_view[@]}" &
fg_group=$!
trap 'kill -TERM -- -$fg_group 2>/dev/null || true; kill $viewer 2>/dev/null || true' EXIT
"$root/scripts/fg_props.sh" $props_port wait 200
"$root/scripts/fg_props.sh" $props_port autopilot approach
sleep 15  # the autopilot takes the localizer and the glideslope

# No sound card in the virtual screen: SDL's silent driver keeps the status line short.
SDL_AUDIODRIVER=dummy "$root/build/linux/bench/corvane-bench" view --flightgear 127.0.0.1:$out_port \
  --flightgear-send 127.0.0.1:$in_port --size 1170x620 &
viewer=$!
sleep 3
# Without a window manager the windows stand where they open: side by side, the pointer off
# both.
xdotool search --sync --name "corvane-bench view" windowmove 690 10
xdotool search --name "^FlightGear" windowmove 0 10 || true
xdotool mousemove 1855 635
sleep 8
mkdir -p "$root/build/flightgear"
import -window root "$root/build/flightgear/side_by_side.png"
import -window "$(xdotool search --name "corvane-bench view" | head -1)" "$out"
echo "screenshot: $out, and beside FlightGear's view: build/flightgear/side_by_side.png"
