#!/bin/bash
# Fails when a lower floor of the game reaches up into the shell: play/,
# store/ and controls/ may include only the globals the whole game shares
# (app/shell.h, app/language.h, app/mainwindow.h), objects/ and resources/
# nothing of app/ at all.
root=$1
cd "$root" || exit 2
shared='app/(shell|language|mainwindow)\.h'
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]app/[^">]*[">]'
bad=""
for floor in play store controls objects resources; do
    [ -d "$floor" ] || continue
    while IFS= read -r line; do
        header=$(sed -E 's/.*[<"](app\/[^">]*)[">].*/\1/' <<< "${line#*:*:}")
        case $floor in
            objects|resources) ;;
            *) grep -qxE "$shared" <<< "$header" && continue ;;
        esac
        bad+="${line%%:*} includes $header"$'\n'
    done < <(grep -rnE --include='*.h' --include='*.cpp' "$include" "$floor")
done
if [ -n "$bad" ]; then
    echo "a lower floor reaches up into app/:"; printf '%s' "$bad"
    echo "0 passed, 1 failed"; exit 1
fi
echo "1 passed, 0 failed"
