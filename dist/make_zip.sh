#!/usr/bin/env bash
# Writes the download for pilots: corvane.gau, README.txt, panel.cfg.example and
# SHA256SUMS.txt in one folder named after the zip (corvane-1.0.0/ in corvane-1.0.0.zip), so
# that unzipping spills nothing and overwrites no aircraft's own panel.cfg; the text files
# with Windows line ends, in a zip whose bytes depend on those contents alone:
# the same entry order, time and permissions every time, and no extra fields (zip -X), which
# would carry the files' own times and owners.
# usage: make_zip.sh <output.zip> <corvane.gau> <README.txt> <panel.cfg>
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 <output.zip> <corvane.gau> <README.txt> <panel.cfg>" >&2
  exit 2
fi
output=$(realpath -m "$1")
gau=$2
readme=$3
panel=$4

# Every entry's time. A zip stores local time: it is read and written here in UTC.
readonly entry_time="2026-01-01 00:00:00"
readonly entry_mode=0644
readonly sums=SHA256SUMS.txt
readonly summed=(corvane.gau README.txt panel.cfg.example)
folder=$(basename "$output" .zip)

staging_root=$(mktemp -d)
trap 'rm -rf "$staging_root"' EXIT
staging=$staging_root/$folder
mkdir "$staging"

with_crlf() { sed 's/\r*$/\r/' "$1"; }

cp "$gau" "$staging/corvane.gau"
with_crlf "$readme" >"$staging/README.txt"
with_crlf "$panel" >"$staging/panel.cfg.example"
(cd "$staging" && sha256sum "${summed[@]}" | sed 's/$/\r/' >"$sums")

chmod "$entry_mode" "$staging"/*
TZ=UTC touch -d "$entry_time" "$staging"/*

# zip adds to an existing archive: build a new one beside the output, then replace it.
mkdir -p "$(dirname "$output")"
partial="$output.partial"
rm -f "$partial"
(cd "$staging_root" && TZ=UTC zip -X -D -q -9 "$partial" "${summed[@]/#/$folder/}" "$folder/$sums")
mv -f "$partial" "$output"
