#!/usr/bin/env bash
# Builds the metafile fuzz targets with clang and runs each for a while.
# Usage: scripts/fuzz-metafiles.sh [seconds a format, default 180] [child|in-process|both]
#   child       the program's path: conversion in a limited child process (default)
#   in-process  conversion inside the fuzzer, to catch libwmf's and libemf2svg's own faults
# New inputs go to build-fuzz/corpus/<target>/, findings to build-fuzz/artifacts/<target>-<mode>/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-180}
mode=${2:-child}
build=${VOPRALIS_FUZZ_BUILD_DIR:-$root/build-fuzz}
case $mode in
    child) modes=(child) ;;
    in-process) modes=(in-process) ;;
    both) modes=(child in-process) ;;
    *) echo "unknown mode: $mode" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVOPRALIS_BUILD_FUZZERS=ON -DVOPRALIS_BUILD_TESTS=OFF -DVOPRALIS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_wmf_metafile fuzz_emf_metafile

status=0
for kind in wmf emf; do
    target=fuzz_${kind}_metafile
    seeds=$(mktemp -d)
    cp "$root"/tests/data/pictures/*."$kind" "$seeds"/
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    for m in "${modes[@]}"; do
        artifacts=$build/artifacts/$target-$m
        mkdir -p "$artifacts"
        echo "== $target, $m, $seconds s"
        in_process=0
        [ "$m" = in-process ] && in_process=1
        # Leaks inside the libraries are theirs; the process is short-lived in the program.
        VOPRALIS_FUZZ_IN_PROCESS=$in_process ASAN_OPTIONS=detect_leaks=0 \
            "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
            -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" \
            "$corpus" "$seeds" || status=1
    done
    rm -rf "$seeds"
done
exit $status
