#!/usr/bin/env bash
# Installs the Debian packages that the builds, the tests and the bench need.
# Does nothing when everything is present; needs root (or sudo) otherwise.
#   scripts/setup.sh               what `make test` needs
#   scripts/setup.sh --flightgear  and FlightGear too (about 2 GB with its data), for the live
#                                  FlightGear test and `make fly` (docs/flightgear.md)
set -euo pipefail

with_flightgear=0
for arg in "$@"; do
  case $arg in
    --flightgear) with_flightgear=1 ;;
    *) echo "setup: unknown option $arg (--flightgear)" >&2; exit 2 ;;
  esac
done

# nlohmann-json3-dev and libcli11-dev are headers alone, the same for every architecture: the
# i386 builds take them as they are.
native_packages=(
  build-essential cmake ninja-build pkgconf g++-multilib
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  clang llvm
  nlohmann-json3-dev libcli11-dev libboost-dev fonts-dejavu-core fonts-dejavu-extra
  xvfb xdotool imagemagick valgrind zip unzip
  wine qemu-user
  chromium
)
# The fuzz targets and leak checks need the runtime of the installed clang; when clang itself is
# missing, its runtime is installed after it.
clang_runtime() { echo "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"; }
command -v clang >/dev/null && native_packages+=("$(clang_runtime)")

i386_packages=(
  libcairo2-dev:i386 libsdl2-dev:i386 libgtest-dev:i386 zlib1g-dev:i386 wine32:i386
)
# FlightGear runs headless under xvfb-run inside its own D-Bus session.
if [[ $with_flightgear -eq 1 ]]; then
  native_packages+=(flightgear dbus-daemon)
fi

missing=()
for pkg in "${native_packages[@]}" "${i386_packages[@]}"; do
  # A package may be installed for several architectures: any installed copy counts.
  status=$(dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null || true)
  grep -qx "install ok installed" <<<"$status" || missing+=("$pkg")
done
i386_enabled=0
dpkg --print-foreign-architectures | grep -qx i386 && i386_enabled=1

if [[ ${#missing[@]} -eq 0 && $i386_enabled -eq 1 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo)
  else
    echo "setup: these packages are missing: ${missing[*]:-<none>}" >&2
    [[ $i386_enabled -eq 1 ]] || echo "setup: the i386 architecture is not enabled" >&2
    echo "setup: run 'sudo scripts/setup.sh' once (it needs root to install Debian packages)" >&2
    exit 1
  fi
else
  as_root=()
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [[ $i386_enabled -eq 0 ]]; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
# clang may have arrived just now: its runtime follows it.
if ! dpkg-query -W -f='${Status}\n' "$(clang_runtime)" 2>/dev/null | grep -qx "install ok installed"; then
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "$(clang_runtime)"
fi
