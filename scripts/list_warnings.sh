#!/usr/bin/env bash
# The compiler warnings the objects of these build trees were last compiled with, as the
# trees' compiler launcher kept them (cmake/keep_warnings.sh): each is printed, and any one
# fails, so the contributor's commands stop on a warning as CI does. Only the objects each
# tree still builds count: one left behind by a removed source does not.
#   scripts/list_warnings.sh <build tree>...
set -euo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: $0 <build tree>..." >&2
  exit 2
fi

for tree in "$@"; do
  [[ -d $tree ]] || { echo "$0: no build tree $tree" >&2; exit 2; }
done

# Each list is taken whole first, where a failing ninja or find stops the script: read from
# a process substitution, its failure would pass for a tree without warnings.
manifests=$(find "$@" -name build.ninja)
warned=0
while IFS= read -r manifest; do
  [[ -n $manifest ]] || continue
  tree=$(dirname "$manifest")
  # The warnings files of this tree's own objects; a tree nested in it lists its own.
  targets=$(ninja -C "$tree" -t targets all | sed 's/: [^:]*$//' | sort -u)
  kept=$(cd "$tree" && find . -name '*.warnings' -printf '%P\n' | sed 's/\.warnings$//' | sort -u)
  while IFS= read -r object; do
    [[ -n $object ]] || continue
    printf '%s\n' "$tree/$object:" >&2
    cat "$tree/$object.warnings" >&2
    warned=$((warned + 1))
  done <<<"$(comm -12 <(printf '%s\n' "$targets") <(printf '%s\n' "$kept"))"
done <<<"$manifests"

if [[ $warned -ne 0 ]]; then
  echo "objects compiled with warnings: $warned (above); CI's build (CORVANE_WERROR=1) stops" \
    "on them, as this command does, while \`make run\` and \`make view\` build on" >&2
  exit 1
fi
