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

warned=0
while IFS= read -r -d '' manifest; do
  tree=$(dirname "$manifest")
  # The warnings files of this tree's own objects; a tree nested in it lists its own.
  while IFS= read -r object; do
    printf '%s\n' "$tree/$object:" >&2
    cat "$tree/$object.warnings" >&2
    warned=$((warned + 1))
  done < <(comm -12 \
    <(ninja -C "$tree" -t targets all | sed 's/: [^:]*$//' | sort -u) \
    <(cd "$tree" && find . -name '*.warnings' -printf '%P\n' | sed 's/\.warnings$//' | sort -u))
done < <(find "$@" -name build.ninja -print0)

if [[ $warned -ne 0 ]]; then
  echo "objects compiled with warnings: $warned (above); CI's build (CORVANE_WERROR=1) stops" \
    "on them, as this command does, while \`make run\` and \`make view\` build on" >&2
  exit 1
fi
