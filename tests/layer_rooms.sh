#!/bin/bash
# Fails when a room of the layer (pm/win, pm/dlg, pm/gpi, pm/dev) includes a
# header of another room other than that room's main header (pm/dev/dev.h,
# ...) or a header the game itself includes beside pm/os2.h (sound, full
# screen, gamepad): what a room keeps to itself stays behind its door.
root=$1
cd "$root" || exit 2
public=$(grep -rhoE '#include "pm/[a-z]+/[a-z0-9_]+\.h"' app objects play controls store resources |
         sed -E 's/#include "(.*)"/\1/' | sort -u)
bad=""
for file in pm/*/*.cpp pm/*/*.h; do
    room=$(basename "$(dirname "$file")")
    while read -r header; do
        other=$(echo "$header" | cut -d/ -f2)
        [ "$other" = "$room" ] && continue
        [ "$header" = "pm/$other/$other.h" ] && continue
        grep -qxF "$header" <<< "$public" && continue
        bad+="$file includes $header"$'\n'
    done < <(grep -oE '#include "pm/[a-z]+/[a-z0-9_]+\.h"' "$file" | sed -E 's/#include "(.*)"/\1/')
done
if [ -n "$bad" ]; then
    echo "a room of the layer reaches into another's private headers:"; printf '%s' "$bad"
    echo "0 passed, 1 failed"; exit 1
fi
echo "1 passed, 0 failed"
