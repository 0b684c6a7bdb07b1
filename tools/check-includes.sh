#!/usr/bin/env bash
# The project's includes under src/. Each library compiles with only its own folder and its
# dependencies' folders on the include path (saltreach_include_root, cmake/ProjectOptions.cmake),
# so a wrong include fails to compile; but a quoted include is looked for beside the including
# file first, and one spelled relative to it would get past that. This fails when an include
# names a file relative to its own folder, and with --graph prints the include graph between
# folders: "from -> to  count", one line per pair of different folders.
set -euo pipefail
cd "$(dirname "$0")/.."

graph=0
[ "${1:-}" = "--graph" ] && graph=1

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  folder=$(dirname "${file#src/}")
  while IFS= read -r included; do
    if [ -e "$(dirname "$file")/$included" ]; then
      echo "$file: \"$included\" is spelled relative to its own folder; name it from src/"
      status=1
    fi
    echo "$folder -> $(dirname "$included")" >>"$edges"
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if [ $graph = 1 ]; then
  awk '$1 != $3' "$edges" | sort | uniq -c | awk '{printf "%-20s -> %-20s %d\n", $2, $4, $1}'
fi
exit $status
