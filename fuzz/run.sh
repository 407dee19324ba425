#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz and
# runs each for SECONDS, starting from its committed corpus fuzz/corpus/NAME:
#   fuzz/run.sh SECONDS [rtf] [f1] [group]   (all three when none is named)
# New inputs go to build-fuzz/corpus-NAME; crashes to build-fuzz/artifacts. A
# crashing input, once fixed, belongs in the committed corpus.
set -eu
SECONDS_TO_RUN=${1:?usage: fuzz/run.sh SECONDS [rtf] [f1] [group]}
shift
TARGETS=${*:-rtf f1 group}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
CXX=${CXX:-$(command -v clang++-14 || command -v clang++)}

cmake -S "$ROOT/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
for name in $TARGETS; do
    cmake --build "$BUILD" --target "${name}_fuzz" -j2
done
rm -rf "$BUILD/artifacts"
mkdir -p "$BUILD/artifacts"
for name in $TARGETS; do
    mkdir -p "$BUILD/corpus-$name"
    echo "Fuzzing $name for $SECONDS_TO_RUN s"
    # Leak checks are off: Qt keeps the fontconfig patterns of every font name a
    # document asks for until the process ends, and reports of those drown the rest
    # (a run with detect_leaks=1 showed no leak outside fontconfig).
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$BUILD/${name}_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=5 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/" "$BUILD/corpus-$name" "$ROOT/fuzz/corpus/$name" \
        2>&1 | grep -E '^(#[0-9]+ +DONE|Done|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)|INFO: Seed' || true
    # grep hides libFuzzer's progress lines; the fuzzer's own status decides.
    ls "$BUILD/artifacts" | grep -q . && { echo "fuzz: findings in $BUILD/artifacts"; exit 1; }
done
echo "fuzz: no findings"
