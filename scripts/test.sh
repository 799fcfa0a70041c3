#!/usr/bin/env bash
# Runs every test of the three layers and exits non-zero when any fails:
#   format every C++ source follows .clang-format
#   host   the portable core on the simulated Windows (GoogleTest, ASan + UBSan), and the fuzzers
#   imports  the built programs import nothing the oldest Windows they are for lacks
#   win32  the real Win32 layer, cross-compiled and run under Wine (GoogleTest through ctest)
#   e2e    the real nightfall.exe under Wine on a virtual display, driven like a user would
# Installs what is missing first. FUZZ_SECONDS sets how long each fuzzer runs (default 60).
set -uo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh || { echo "setup failed" >&2; exit 1; }

# The sanitizers stop at their first finding and fail the step (the builds cannot recover
# either; the options keep a runtime that was built otherwise from going on).
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

jobs=$(nproc)
failed=()
step() {
    local name=$1; shift
    echo "=== $name"
    local start=$SECONDS
    if "$@"; then
        echo "=== $name: ok ($((SECONDS - start)) s)"
    else
        echo "=== $name: FAILED ($((SECONDS - start)) s)"
        failed+=("$name")
    fi
}

build() { cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j"$jobs"; }

fuzz() {
    build fuzz || return 1
    local target corpus rc=0
    for target in fuzz_switches fuzz_registry; do
        corpus=build/fuzz/corpus-$target
        mkdir -p "$corpus"
        ./build/fuzz/$target -max_total_time="${FUZZ_SECONDS:-60}" -max_len=40000 \
            -print_final_stats=0 -artifact_prefix=build/fuzz/ "$corpus" 2>build/fuzz/$target.log || {
            tail -40 build/fuzz/$target.log; rc=1; }
    done
    return $rc
}

step "formatting" scripts/check-format.sh
step "host build" build host
step "host tests" ctest --preset host
step "fuzz" fuzz
step "win32 build" build win32
step "win64 build" build win64
step "imports: 32-bit exe on Windows 95" \
    tests/imports/check.sh build/win32/nightfall.exe tests/imports/win95.txt
step "imports: 64-bit exe on Windows XP x64" \
    tests/imports/check.sh build/win64/nightfall.exe tests/imports/winxp-x64.txt
step "win32 tests (Wine)" ctest --preset win32
step "end to end (Wine)" tests/e2e/run.sh build/win32
step "package, install tests (Wine)" bash -c './scripts/package.sh && tests/install/run.sh'

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "all tests passed"
