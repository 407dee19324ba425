#!/bin/sh
# Builds the RTF reader's fuzz target with clang (libFuzzer, ASan, UBSan) in
# build-fuzz and runs it for SECONDS, starting from the committed corpus.
# New inputs go to build-fuzz/corpus; crashes to build-fuzz/artifacts. A
# crashing input, once fixed, belongs in fuzz/corpus/rtf.
set -eu
SECONDS_TO_RUN=${1:?usage: fuzz/run.sh SECONDS}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
CXX=${CXX:-$(command -v clang++-14 || command -v clang++)}

cmake -S "$ROOT/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target rtf_fuzz -j2
mkdir -p "$BUILD/corpus" "$BUILD/artifacts"
# Leak checks are off: Qt keeps the fontconfig patterns of every font name a
# document asks for until the process ends, and reports of those drown the rest
# (a run with detect_leaks=1 showed no leak outside fontconfig).
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
"$BUILD/rtf_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD/artifacts/" "$BUILD/corpus" "$ROOT/fuzz/corpus/rtf"
