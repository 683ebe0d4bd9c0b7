#!/usr/bin/env bash
# The bench against a real FlightGear, headless and on the loopback only: corvane-bench
# renders the panel from FlightGear's packets, a click on the captain's HSI course knob
# (up 10) goes back to FlightGear, and FlightGear's own packets must then carry the new NAV1
# course. FlightGear on a busy machine starts slowly and, while it loads, sends packets with
# its clock standing and stalls between them: the click waits until its stream has run
# steadily for a while, and the run ends as soon as the course comes back, each within a
# generous bound. Slowness fails nothing; a FlightGear that sends no packet within the wait,
# or never takes the course, does. Skipped (exit 77) when fgfs is not installed.
#
# usage: live_flightgear_test.sh SOURCE_DIR BENCH OUT_DIR
set -uo pipefail

root=$1
bench=$2
out=$3
ready_limit=180   # seconds for FlightGear to stream steadily (on two busy cores: 100)
steady=2          # seconds of steady stream before the click
answer_limit=60   # seconds from then for the course to come back
first_port=5730   # UDP ports are taken in pairs from here: the bench's, then FlightGear's
port_pairs=200

if ! command -v fgfs >/dev/null && [[ ! -x /usr/games/fgfs ]]; then
  echo "SKIPPED: the live FlightGear test needs fgfs (scripts/setup.sh --flightgear installs it)"
  exit 77
fi

# A pair that nothing on this machine has bound: other build trees may run this test at the
# same time, and another FlightGear sending to this bench would fly its panel. The bench
# binds the first port of its pair at once, which keeps the pair taken for the others.
bound=" $(awk 'FNR > 1 { n = split($2, a, ":"); print a[n] }' /proc/net/udp /proc/net/udp6 \
  2>/dev/null | while read -r hex; do printf '%d ' "0x$hex"; done) "
out_port=
offset=$((RANDOM % port_pairs))
for ((i = 0; i < port_pairs; ++i)); do
  port=$((first_port + 2 * ((offset + i) % port_pairs)))
  if [[ $bound != *" $port "* && $bound != *" $((port + 1)) "* ]]; then out_port=$port; break; fi
done
if [[ -z $out_port ]]; then
  echo "FAILED: every UDP port from $first_port to $((first_port + 2 * port_pairs - 1)) is bound"
  exit 1
fi
in_port=$((out_port + 1))

rm -rf "$out"
mkdir -p "$out"
# FlightGear, its X server and its D-Bus in a process group of their own, stopped together.
# Its home (caches, log) is this tree's, whatever the ports: the navigation cache is built once.
setsid timeout $((ready_limit + answer_limit + 60)) "$root/scripts/flightgear.sh" --headless \
  --flight approach --out $out_port --in $in_port --home "$root/build/flightgear/home-live-test" &
fg_group=$!
trap 'kill -TERM -- -$fg_group 2>/dev/null' EXIT

started=$SECONDS
"$bench" render --flightgear 127.0.0.1:$out_port --flightgear-send 127.0.0.1:$in_port \
  --wait $ready_limit --steady $steady --click 1,hsi1,68,316 --seconds $answer_limit \
  --until-answered --png-every 18 --name live-flightgear --out "$out" \
  >"$out/summary.txt" 2>"$out/progress.txt"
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
# And it came in a packet of FlightGear's: the render ended at the answer, not at its bound
# with the knob's value only held over a link gone quiet.
if ! grep -q '^end: .*every knob setting answered' "$out/summary.txt"; then
  echo "FAILED: FlightGear's packets did not answer the course within $answer_limit s"
  failed=1
fi

# The run ends cleanly: FlightGear stops with its group.
kill -TERM -- -$fg_group 2>/dev/null
for _ in $(seq 20); do kill -0 -- -$fg_group 2>/dev/null || break; sleep 0.5; done
if kill -0 -- -$fg_group 2>/dev/null; then echo "FAILED: FlightGear did not stop"; failed=1; fi
trap - EXIT
echo "live FlightGear test: course $first -> $last, $((SECONDS - started)) s in all"
exit $failed
