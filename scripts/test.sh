#!/bin/bash
# Builds and runs every test twice: in a normal build with warnings as errors
# and in an AddressSanitizer + UndefinedBehaviorSanitizer build; between them,
# the sound's mixer and its two-thread tests alone under ThreadSanitizer.
# Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/packages.sh"
install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)
# The end-to-end scripts mostly wait for the game's ticks, so a small
# machine runs a few more tests at once than it has cores.
test_jobs=$(( jobs < 4 ? 4 : jobs ))

run_suite() {
    local dir=$1; shift
    cmake -S "$root" -B "$dir" -DQUARN_WERROR=ON "$@" > /dev/null
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$test_jobs" --timeout 300
}

echo "== normal build =="
run_suite "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== thread sanitizer build of the sound =="
cmake -S "$root/tests/tsan" -B "$root/build-tsan" -DQUARN_WERROR=ON > /dev/null
cmake --build "$root/build-tsan" -j"$jobs"
ctest --test-dir "$root/build-tsan" --output-on-failure -j"$jobs" --timeout 120

echo "== sanitizer build =="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/tests/sanitizers/ubsan.supp"
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQUARN_SANITIZE=ON -DQUARN_BENCH=OFF
