#!/usr/bin/env bash
# Starts FlightGear for the corvane bench: the c172p on a fixed flight near KSFO, streaming
# the corvane-out protocol to the bench and taking corvane-in from it, both on the loopback.
# The protocol files are found through FlightGear's extra data path (--data=flightgear/), so
# nothing is copied into FlightGear's own folders. Headless (under xvfb-run, inside
# dbus-run-session) when there is no display or --headless is given.
#
# usage: scripts/flightgear.sh [--headless] [--flight approach|turns] [--out PORT] [--in PORT]
#                              [--props PORT] [--home DIR] [-- more fgfs options]
#   --flight  approach: 7 nm out on the 28L ILS, a little off the localizer, near the glideslope
#             turns:    14 nm out, 3000 ft, inbound (default approach)
#   --out     UDP port the bench listens on (default 5700); --in the port FlightGear takes the
#             knobs on (default 5701); --props a TCP port for FlightGear's property server
#             (scripts/fg_props.sh talks to it; default none)
#   --home    where FlightGear keeps its caches and its log (default build/flightgear/home-PORT,
#             PORT the --out port); its navigation cache takes half a minute to build, once
# Runs in the foreground; FlightGear's log goes to HOME/fgfs.log.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
headless=0
flight=approach
out_port=5700
in_port=5701
props_port=
home=
while [[ $# -gt 0 ]]; do
  case $1 in
    --headless) headless=1 ;;
    --flight) flight=$2; shift ;;
    --out) out_port=$2; shift ;;
    --in) in_port=$2; shift ;;
    --props) props_port=$2; shift ;;
    --home) home=$2; shift ;;
    --) shift; break ;;
    *) echo "flightgear.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

fgfs=$(command -v fgfs || true)
[[ -n $fgfs ]] || fgfs=/usr/games/fgfs
[[ -x $fgfs ]] || { echo "flightgear.sh: fgfs is not installed (scripts/setup.sh --flightgear)" >&2; exit 3; }

# Where FlightGear keeps its caches and its log: inside the build, not in the user's home;
# one home per FlightGear running, as a second one on the same home stops at a question in a
# window.
[[ -n $home ]] || home="$root/build/flightgear/home-$out_port"
mkdir -p "$home"
export FG_HOME="$home"
# A FlightGear that was stopped leaves its lock behind, and the next would ask about it.
lock="$home/fgfs_lock.pid"
if [[ -f $lock ]] && ! kill -0 "$(cat "$lock")" 2>/dev/null; then rm -f "$lock"; fi

# --offset-azimuth is the true bearing from the aircraft to the runway: 28L's localizer runs
# 297.9, so 299 puts the aircraft a degree off it, on its left.
case $flight in
  approach) place=(--offset-distance=7 --offset-azimuth=299 --altitude=2150 --vc=80) ;;
  turns) place=(--offset-distance=14 --altitude=3000 --vc=95) ;;
  *) echo "flightgear.sh: unknown flight $flight (approach, turns)" >&2; exit 2 ;;
esac

options=(
  --aircraft=c172p --airport=KSFO --runway=28L --in-air "${place[@]}"
  --nav1=284:109.55 --nav2=116.8 --adf1=335 --dme=nav1
  --timeofday=noon --disable-real-weather-fetch --disable-ai-traffic --disable-sound
  --disable-splash-screen --prop:/sim/startup/save-on-exit=false
  "--data=$root/flightgear"
  "--generic=socket,out,10,127.0.0.1,$out_port,udp,corvane-out"
  "--generic=socket,in,10,127.0.0.1,$in_port,udp,corvane-in"
)
[[ -n $props_port ]] && options+=("--props=socket,bi,10,127.0.0.1,$props_port,tcp")

# Headless, nobody looks at FlightGear's own view: a small one, drawn quickly in software,
# keeps its frame rate (and so the packet rate) up on a busy machine.
if [[ $headless -eq 1 || -z ${DISPLAY:-} ]]; then
  options+=(--geometry=480x360 --disable-clouds --disable-clouds3d --visibility-miles=5)
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 640x480x24" \
    "$fgfs" "${options[@]}" "$@" >"$home/fgfs-output.log" 2>&1
fi
exec "$fgfs" "${options[@]}" "$@" >"$home/fgfs-output.log" 2>&1
