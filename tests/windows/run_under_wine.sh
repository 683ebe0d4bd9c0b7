#!/usr/bin/env bash
# Runs the Windows test host under Wine, headless, in a Wine prefix of the test's own.
#   run_under_wine.sh <prefix directory> <host .exe> <corvane.gau> <trace file>
# The prefix is created on the first run and kept; all paths must be absolute.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 <prefix directory> <host .exe> <corvane.gau> <trace file>" >&2
  exit 2
fi
prefix=$1 host=$2 module=$3 trace=$4

export WINEPREFIX=$prefix WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY=
# No Mono or Gecko installers, and no audio driver: DirectSound then has no device, the case
# in which the module must switch its knobs silently, and no click sounds during the tests.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv="

# Written last, so an interrupted creation is redone on the next run.
ready_mark=$prefix/.corvane-prefix-ready
if [[ ! -f $ready_mark ]]; then
  echo "creating the Wine prefix $prefix"
  rm -rf "$prefix"
  mkdir -p "$prefix"
  wineboot -i
  wineserver -w
  touch "$ready_mark"
fi

# Wine's drive Z: is the Unix root.
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }

rm -f "$trace"
wine "$host" "$(windows_path "$module")" "$(windows_path "$trace")"
