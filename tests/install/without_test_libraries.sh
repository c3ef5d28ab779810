#!/bin/bash
# The README's `cmake -S . -B build` on a machine set up by the play command
# alone, where neither GoogleTest nor Google Benchmark is installed: the
# build is configured for the game without tests and benchmarks, and one
# line says so.
# Argument: the source folder.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
source_dir=$1

cmake -S "$source_dir" -B "$SCRATCH/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > "$SCRATCH/configure.log" 2>&1 ||
    { cat "$SCRATCH/configure.log"; fail "cmake -S . -B build fails without GoogleTest and Google Benchmark"; }
notice=$(grep -c 'without the tests (no GoogleTest) and the benchmarks (no Google Benchmark)' "$SCRATCH/configure.log")
[ "$notice" -eq 1 ] || { cat "$SCRATCH/configure.log"; fail "expected one line saying what is left out, got $notice"; }
[ ! -e "$SCRATCH/build/tests" ] && [ ! -e "$SCRATCH/build/bench" ] ||
    fail "tests or benchmarks are configured without their libraries"
pass
