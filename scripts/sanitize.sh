#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers in
# build-sanitize/ and runs the whole test suite there. Any report fails the
# run. Leak checking is off: Qt, fontconfig and the GL stack keep caches for
# the life of the process, which would drown real findings.
# Usage: scripts/sanitize.sh [extra ctest arguments...]
#   SANITIZE_TARGETS="isis_tests vbisis" builds only those targets (then pass
#   -R to run only their tests); SANITIZE_JOBS sets the parallelism (2).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
dir="${SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
jobs="${SANITIZE_JOBS:-2}"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/build.ninja" ]; then
    # GCC 12 reports false "may be used uninitialized" hits inside <regex>
    # once the sanitizers change its inlining; warnings stay errors otherwise.
    flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -Wno-maybe-uninitialized"
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
        -DVB_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
if [ -n "${SANITIZE_TARGETS:-}" ]; then
    # shellcheck disable=SC2086
    cmake --build "$dir" -j "$jobs" --target $SANITIZE_TARGETS
else
    cmake --build "$dir" -j "$jobs"
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$ROOT/scripts/asan-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
