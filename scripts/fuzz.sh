#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them.
# Usage: scripts/fuzz.sh SECONDS                 every target of fuzz/, one after the other
#        scripts/fuzz.sh TARGET [SECONDS] [extra libFuzzer arguments...]
# Each run starts from the target's seeds (fuzz/TARGET/seeds) and the corpus
# it grew before (build-fuzz/corpus/TARGET); crashes are written to
# build-fuzz/crashes/TARGET. The summary line of each run gives its executions.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
usage="usage: scripts/fuzz.sh SECONDS | scripts/fuzz.sh TARGET [SECONDS] [libFuzzer arguments...]"
first="${1:?$usage}"
dir="$ROOT/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Wno-unknown-warning-option -DVB_WERROR=OFF -DVB_FUZZ=ON -DVB_BUILD_UI=OFF -DVB_BUILD_TESTS=OFF -DVB_BUILD_BENCH=OFF
fi

# run TARGET SECONDS [arguments...]
run() {
    local target="$1" seconds="$2"
    shift 2
    cmake --build "$dir" --target "$target" -- -j2
    local corpus="$dir/corpus/$target" crashes="$dir/crashes/$target/"
    mkdir -p "$corpus" "$crashes"
    local seeds="$ROOT/fuzz/$target/seeds"
    [ -d "$seeds" ] || seeds=""
    # -rss_limit_mb and -timeout make a run that exhausts memory or hangs a finding.
    "$dir/bin/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$crashes" \
        "$@" "$corpus" $seeds
}

if [[ "$first" =~ ^[0-9]+$ ]]; then
    failed=0
    for folder in "$ROOT"/fuzz/*/; do
        target="$(basename "$folder")"
        echo "== $target ($first s)"
        run "$target" "$first" || failed=1
    done
    exit $failed
fi
run "$first" "${2:-60}" "${@:3}"
