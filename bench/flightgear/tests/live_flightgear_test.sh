#!/usr/bin/env bash
# The bench against a real FlightGear, headless and on the loopback only: corvane-bench
# renders the panel from FlightGear's packets, a click on the captain's HSI course knob
# (up 10) goes back to FlightGear, and FlightGear's own packets must then carry the new NAV1
# course. Bounded in time; skipped (exit 77) when fgfs is not installed.
#
# usage: live_flightgear_test.sh SOURCE_DIR BENCH OUT_DIR
set -uo pipefail

root=$1
bench=$2
out=$3
out_port=5730
in_port=5731
seconds=12
click_at=6      # seconds after the first packet: FlightGear has set its radios up by then
start_limit=100 # seconds for FlightGear to send its first packet

if ! command -v fgfs >/dev/null && [[ ! -x /usr/games/fgfs ]]; then
  echo "SKIPPED: the live FlightGear test needs fgfs (scripts/setup.sh --flightgear installs it)"
  exit 77
fi

rm -rf "$out"
mkdir -p "$out"
# FlightGear, its X server and its D-Bus in a process group of their own, stopped together.
setsid timeout $((start_limit + seconds + 60)) "$root/scripts/flightgear.sh" --headless \
  --flight approach --out $out_port --in $in_port &
fg_group=$!
trap 'kill -TERM -- -$fg_group 2>/dev/null' EXIT

started=$SECONDS
"$bench" render --flightgear 127.0.0.1:$out_port --flightgear-send 127.0.0.1:$in_port \
  --seconds $seconds --wait $start_limit --click $click_at,hsi1,68,316 --png-every 18 \
  --name live-flightgear --out "$out" >"$out/summary.txt" 2>"$out/progress.txt"
status=$?
cat "$out/summary.txt"
if [[ $status -ne 0 ]]; then
  echo "FAILED: corvane-bench render exited with $status:"
  tail -5 "$out/progress.txt"
  exit 1
fi

# FlightGear's NAV1 course, as its packets gave it to the module (token 45), in the first and
# the last frame: up by the knob's 10 degrees.
column=$(head -1 "$out/inputs.csv" | tr ',' '\n' | grep -nx token_45 | cut -d: -f1)
first=$(sed -n 2p "$out/inputs.csv" | cut -d, -f"$column")
last=$(tail -1 "$out/inputs.csv" | cut -d, -f"$column")
expected=$(awk -v c="$first" 'BEGIN { printf "%g", (c + 10) % 360 }')
failed=0
if [[ $last != "$expected" ]]; then
  echo "FAILED: NAV1 course in FlightGear's packets went from $first to $last, not $expected"
  failed=1
fi
# Packets arrived (a busy machine may slow FlightGear, so no rate is asked for).
packets=$(sed -n 's/^link: *[0-9]* datagrams, \([0-9]*\) packets taken.*/\1/p' "$out/summary.txt")
if [[ ${packets:-0} -lt 5 ]]; then echo "FAILED: only ${packets:-0} packets taken"; failed=1; fi

# The run ends cleanly: FlightGear stops with its group.
kill -TERM -- -$fg_group 2>/dev/null
for _ in $(seq 20); do kill -0 -- -$fg_group 2>/dev/null || break; sleep 0.5; done
if kill -0 -- -$fg_group 2>/dev/null; then echo "FAILED: FlightGear did not stop"; failed=1; fi
trap - EXIT
echo "live FlightGear test: course $first -> $last, $((SECONDS - started)) s in all"
exit $failed
