#!/usr/bin/env bash
# Fly it: FlightGear (in a window when there is a display, else headless) on the approach
# flight with the autopilot flying the ILS, and the corvane-bench viewer beside it, fed by
# FlightGear's corvane-out packets and sending the HSI knobs back through corvane-in, both
# on the loopback. Closing the viewer stops FlightGear.
#
# usage: scripts/fly.sh [viewer options...]   (ports: CORVANE_FG_OUT_PORT, _IN_PORT, _PROPS_PORT)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench="$root/build/linux/bench/corvane-bench"
out_port=${CORVANE_FG_OUT_PORT:-5700}
in_port=${CORVANE_FG_IN_PORT:-5701}
props_port=${CORVANE_FG_PROPS_PORT:-5702}
[[ -x $bench ]] || { echo "fly.sh: build the bench first (make linux)" >&2; exit 1; }

setsid "$root/scripts/flightgear.sh" --flight approach --out "$out_port" --in "$in_port" \
  --props "$props_port" &
fg_group=$!
trap 'kill -TERM -- -$fg_group 2>/dev/null || true' EXIT
echo "fly: FlightGear is starting (about half a minute); its log: build/flightgear/home-$out_port/"
( "$root/scripts/fg_props.sh" "$props_port" wait 300 &&
  "$root/scripts/fg_props.sh" "$props_port" autopilot approach &&
  echo "fly: the autopilot flies the 28L ILS; turn the HSI's course and heading knobs" ) &
"$bench" view --flightgear "127.0.0.1:$out_port" --flightgear-send "127.0.0.1:$in_port" "$@"
