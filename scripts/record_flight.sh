#!/usr/bin/env bash
# Records a FlightGear flight as test data: starts FlightGear headless on a fixed flight,
# lets its autopilot fly it while this script works the cockpit through the property server
# at fixed moments, and has corvane-bench record the corvane-out stream with its timing.
#
# usage: scripts/record_flight.sh approach|turns [OUT.rec]
#   approach  the c172p 7 nm out on the KSFO 28L ILS, a degree off the localizer and near
#             the glideslope: the autopilot captures both (NAV1 109.55 with DME, NAV2 OAK
#             116.8, ADF KANAN 335)
#   turns     14 nm out at 3000 ft: a 60 degree turn right and back on the heading bug, the
#             master switches off and on again, NAV1 tuned away and back
# Default OUT: flightgear/recordings/<flight>.rec. Needs the linux build (make linux).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
flight=${1:?usage: scripts/record_flight.sh approach|turns [OUT.rec]}
out=${2:-$root/flightgear/recordings/$flight.rec}
bench="$root/build/linux/bench/corvane-bench"
out_port=${CORVANE_FG_OUT_PORT:-5710}
in_port=${CORVANE_FG_IN_PORT:-5711}
props_port=${CORVANE_FG_PROPS_PORT:-5712}
props() { "$root/scripts/fg_props.sh" "$props_port" "$@"; }

case $flight in
  approach) seconds=40; place=approach ;;
  turns) seconds=45; place=turns ;;
  *) echo "record_flight.sh: unknown flight $flight (approach, turns)" >&2; exit 2 ;;
esac
[[ -x $bench ]] || { echo "record_flight.sh: build the bench first (make linux)" >&2; exit 1; }

# In a process group of its own, so that FlightGear, its X server and its D-Bus all stop.
setsid timeout 400 "$root/scripts/flightgear.sh" --headless --flight "$place" \
  --out "$out_port" --in "$in_port" --props "$props_port" &
fg_group=$!
trap 'kill -TERM -- -$fg_group 2>/dev/null || true' EXIT
props wait 300 || { echo "record_flight.sh: FlightGear did not come up" >&2; exit 1; }

# The radios on and the autopilot flying before the recording starts.
case $flight in
  approach) props autopilot approach ;;
  turns) props autopilot heading ;;
esac

"$bench" render --flightgear "127.0.0.1:$out_port" --seconds "$seconds" --wait 30 \
  --record "$out" --png-every 90 --name "record-$flight" &
bench_pid=$!

if [[ $flight == turns ]]; then
  sleep 3;  props set /autopilot/settings/heading-bug-deg 344
  sleep 9;  props set /controls/switches/master-bat false /controls/switches/master-alt false
  sleep 8;  props set /controls/switches/master-bat true /controls/switches/master-alt true
  sleep 1;  props set /autopilot/KAP140/locks/roll-axis true /autopilot/KAP140/locks/hdg-hold true \
              /autopilot/settings/heading-bug-deg 284
  sleep 9;  props set /instrumentation/nav[0]/frequencies/selected-mhz 108.00
  sleep 7;  props set /instrumentation/nav[0]/frequencies/selected-mhz 109.55
fi
wait $bench_pid
echo "recorded $(grep -vc '^#' "$out") datagrams, $(du -h "$out" | cut -f1), into $out"
