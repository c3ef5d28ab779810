#!/bin/bash
# A parent project in a scratch folder adds the game with add_subdirectory()
# and builds it: nothing in our build may lean on being the top project.
# Arguments: the source folder, the CMake generator and the C++ compiler.
set -uo pipefail
source_dir=$1 generator=$2 compiler=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

# A space in the parent's path catches unquoted paths as well.
parent="$scratch/parent project"
mkdir -p "$parent"
cat > "$parent/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(QuarnParent LANGUAGES CXX)
add_subdirectory("$source_dir" quarn)
CMAKE

cmake -S "$parent" -B "$parent/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=Release > "$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; fail "the parent project does not configure"; }
grep -q 'QUARN_TESTS:BOOL=OFF' "$parent/build/CMakeCache.txt" ||
    fail "the tests are built by default inside a parent project"
cmake --build "$parent/build" --target quarn -j4 > "$scratch/build.log" 2>&1 ||
    { tail -50 "$scratch/build.log"; fail "target quarn does not build inside a parent project"; }
[ -x "$parent/build/quarn/quarn" ] || fail "the game is not in the subproject's own build folder"
echo "1 passed, 0 failed"
