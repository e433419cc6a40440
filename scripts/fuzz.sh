#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs one of them.
# Usage: scripts/fuzz.sh TARGET [SECONDS] [extra libFuzzer arguments...]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}"
seconds="${2:-60}"
shift $(( $# >= 2 ? 2 : 1 ))
dir="$ROOT/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Wno-unknown-warning-option -DVB_FUZZ=ON -DVB_BUILD_UI=OFF -DVB_BUILD_TESTS=OFF -DVB_BUILD_BENCH=OFF
fi
cmake --build "$dir" --target "$target"
corpus="$dir/corpus/$target"
mkdir -p "$corpus"
seeds="$ROOT/fuzz/$target/seeds"
[ -d "$seeds" ] || seeds=""
exec "$dir/bin/$target" -max_total_time="$seconds" "$@" "$corpus" $seeds
