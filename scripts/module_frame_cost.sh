#!/usr/bin/env bash
# The module's own cost of one frame of all its gauges (service code 6 plus every update
# callback), in instructions: callgrind counts only inside measured_frames() of
# corvane-module-frame-cost, and only the instructions of the module's own object (the
# private copy of the ELF build the host loads, /tmp/corvane-module-*.so) are summed; the
# host's side of every call into the host is left out.
#
#   scripts/module_frame_cost.sh BUILD_DIR [FRAMES]
set -euo pipefail

build_dir=${1:?usage: scripts/module_frame_cost.sh BUILD_DIR [FRAMES]}
frames=${2:-200}
out=$(mktemp --suffix=.callgrind)
trap 'rm -f "$out"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect=measured_frames \
  "$build_dir/bench/corvane-module-frame-cost" "$frames" >/dev/null 2>&1

# Self cost per object: cost lines belong to the current fn's object; the cost line after a
# calls= line is the callee's inclusive cost and is not the caller's own.
awk -v frames="$frames" '
  function object_name(field,   id) {
    if (match(field, /^\([0-9]+\)/)) {
      id = substr(field, RSTART, RLENGTH)
      rest = substr(field, RLENGTH + 2)
      if (rest != "") names[id] = rest
      return names[id]
    }
    return field
  }
  /^ob=/ { object = object_name(substr($0, 4)); next }
  /^cob=/ { object_name(substr($0, 5)); next }
  /^calls=/ { skip = 1; next }
  /^[0-9+*-]/ {
    if (skip) { skip = 0; next }
    if (object ~ /\/corvane-module-[^\/]*\.so$/) module += $2
    total += $2
    next
  }
  END {
    printf "measured %d frames: %d instructions in all, %d of them in the module\n", frames, total, module
    printf "module instructions per frame: %.0f\n", module / frames
  }' "$out"
