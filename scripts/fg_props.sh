#!/usr/bin/env bash
# Talks to FlightGear's property server (scripts/flightgear.sh --props PORT) on the loopback:
#   scripts/fg_props.sh PORT wait [SECONDS]     until the scenery is loaded (exit 1 at timeout)
#   scripts/fg_props.sh PORT set PROPERTY VALUE [PROPERTY VALUE ...]
#   scripts/fg_props.sh PORT get PROPERTY
#   scripts/fg_props.sh PORT autopilot approach|heading
#                      the ADF on and the c172p's KAP140 flying the ILS (its approach mode
#                      steers through its heading mode, on a bug set to the course), or
#                      holding the heading bug and the altitude
set -euo pipefail

port=$1
command=$2
shift 2

connect() { exec 3<>"/dev/tcp/127.0.0.1/$port"; }

case $command in
  wait)
    deadline=$((SECONDS + ${1:-120}))
    while ((SECONDS < deadline)); do
      if connect 2>/dev/null; then
        printf 'get /sim/sceneryloaded\r\n' >&3
        if IFS= read -r -t 5 answer <&3 && [[ $answer == *true* ]]; then
          printf 'quit\r\n' >&3; exec 3>&-; exit 0
        fi
        exec 3>&-
      fi
      sleep 1
    done
    exit 1 ;;
  set)
    connect
    while [[ $# -ge 2 ]]; do printf 'set %s %s\r\n' "$1" "$2" >&3; shift 2; done
    printf 'quit\r\n' >&3
    exec 3>&- ;;
  get)
    connect
    printf 'get %s\r\n' "$1" >&3
    IFS= read -r -t 5 answer <&3 || true
    printf 'quit\r\n' >&3
    exec 3>&-
    echo "${answer%$'\r'}" ;;
  autopilot)
    common=(/instrumentation/adf/power-btn true /instrumentation/adf/adf-btn true
            /instrumentation/adf/volume-norm 0.5 /autopilot/settings/heading-bug-deg 284
            /autopilot/KAP140/locks/roll-axis true /autopilot/KAP140/locks/hdg-hold true
            /autopilot/KAP140/locks/pitch-axis true)
    case ${1:-} in
      approach) "$0" "$port" set "${common[@]}" /autopilot/KAP140/locks/apr-hold true \
                  /autopilot/KAP140/locks/gs-hold true ;;
      heading) "$0" "$port" set "${common[@]}" /autopilot/KAP140/locks/alt-hold true ;;
      *) echo "fg_props.sh: autopilot approach or heading" >&2; exit 2 ;;
    esac ;;
  *) echo "fg_props.sh: unknown command $command" >&2; exit 2 ;;
esac
