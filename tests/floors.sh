#!/bin/bash
# Fails when a lower floor of the game reaches up into the shell: play/,
# store/ and controls/ may include only the globals the whole game shares
# (app/shell.h, app/language.h, app/mainwindow.h), objects/ and resources/
# nothing of app/ at all. Fails too when the files of app/ include each other
# in a circle, so that the shell's calls keep going one way.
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
fi
# One pair "file header" for each include between two files of app/, by
# their names without the extension; tsort finds any circle among them.
pairs=$(grep -HE "$include" app/*.h app/*.cpp |
        sed -E 's#^app/([a-z0-9_]+)\.(h|cpp):.*app/([a-z0-9_]+)\.h.*#\1 \3#' | awk '$1 != $2')
circle=$(tsort <<< "$pairs" 2>&1 > /dev/null | grep -v 'input contains a loop' | sed 's/^tsort: //' |
         sort -u | tr '\n' ' ')
if [ -n "$circle" ]; then
    echo "files of app/ include each other in a circle, among them: $circle"
fi
if [ -n "$bad" ] || [ -n "$circle" ]; then
    echo "0 passed, 1 failed"; exit 1
fi
echo "1 passed, 0 failed"
