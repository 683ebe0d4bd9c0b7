#!/usr/bin/env bash
# Runs the Windows test host under Wine, headless, in a Wine prefix of the tests' own.
#   run_under_wine.sh <prefix directory> <host .exe> <corvane.gau> <trace stem>
# All paths must be absolute.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 <prefix directory> <host .exe> <corvane.gau> <trace stem>" >&2
  exit 2
fi
prefix=$1 host=$2 module=$3 trace=$4

export WINEPREFIX=$prefix WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY=
# No Mono or Gecko installers, and no audio driver: DirectSound then has no device, the case
# in which the module must switch its knobs silently, and no click sounds during the tests.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv="

# Made once (about 600 MB) and shared by the build trees: created under a lock, so runs from
# two trees at once wait for one creation, and marked last, so an interrupted one is redone.
ready_mark=$prefix/.corvane-prefix-ready
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [[ ! -f $ready_mark ]]; then
  echo "creating the Wine prefix $prefix"
  rm -rf "$prefix"
  mkdir -p "$prefix"
  # Wine's processes must not inherit the lock.
  wineboot -i 9>&-
  wineserver -w 9>&-
  touch "$ready_mark"
fi
exec 9>&-

# Wine's drive Z: is the Unix root.
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }

rm -f "$trace".*.txt
wine "$host" "$(windows_path "$module")" "$(windows_path "$trace")"
