#!/bin/bash
# Fails when game code outside pm/ includes a Qt or SDL header.
root=$1
found=$(grep -rlE '#include *[<"](Q[A-Za-z]|SDL)' "$root"/{app,objects,play,controls,store,resources} 2>/dev/null)
if [ -n "$found" ]; then
    echo "toolkit headers outside pm/:"; echo "$found"; exit 1
fi
echo "1 passed, 0 failed"
