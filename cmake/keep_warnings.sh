#!/usr/bin/env bash
# The compiler launcher of every tree: runs the compile command it is given as it is, and keeps
# what the compiler warned beside the object, as <object>.warnings, until a compile of that
# object warns no more. The contributor's commands list those files and stop on them
# (scripts/list_warnings.sh), as CI's -Werror stops; a user's build reads on, with the same
# flags, so going from one to the other rebuilds nothing.
#   keep_warnings.sh <compiler> <arguments>... -o <object> <arguments>...
set -uo pipefail

object=
previous=
for argument in "$@"; do
  [[ $previous == -o ]] && object=$argument
  previous=$argument
done
if [[ -z $object ]]; then exec "$@"; fi

kept=$object.warnings
"$@" 2>"$kept"
status=$?
if [[ -s $kept ]]; then
  cat "$kept" >&2
  grep -q 'warning:' "$kept" && exit "$status"
fi
rm -f "$kept"
exit "$status"
