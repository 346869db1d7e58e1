#!/usr/bin/env bash
# Builds the picture fuzz targets with clang and runs each for a while, seeded with the
# picture fixtures, the target's own seeds (fuzz/seeds/<target>/, replayed by ctest) and, for
# JPEG, progressive files of repeated scans.
# Usage: scripts/fuzz-pictures.sh [seconds a format, default 180] [child|in-process|both]
#                                 [formats, default: jpeg bmp ico] (scripts/fuzz-metafiles.sh: wmf emf)
#   The kinds of exchange files too: png gif svg (scripts/fuzz-pictures.sh 1800 both svg).
#   child       the program's path: decoding in a limited child process (default)
#   in-process  decoding inside the fuzzer, to catch the decoders' own faults
# New inputs go to build-fuzz/corpus/<target>/, findings to build-fuzz/artifacts/<target>-<mode>/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-180}
mode=${2:-child}
shift $(($# < 2 ? $# : 2))
kinds=("$@")
[ ${#kinds[@]} -eq 0 ] && kinds=(jpeg bmp ico)
targets=()
for kind in "${kinds[@]}"; do
    case $kind in
        wmf|emf) targets+=("fuzz_${kind}_metafile") ;;
        jpeg|bmp|ico|png|gif|svg) targets+=("fuzz_${kind}_picture") ;;
        *) echo "unknown format: $kind" >&2; exit 2 ;;
    esac
done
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
cmake --build "$build" --target "${targets[@]}" write_picture_seeds

status=0
for i in "${!kinds[@]}"; do
    kind=${kinds[$i]}
    target=${targets[$i]}
    seeds=$(mktemp -d)
    case $kind in
        jpeg) cp "$root"/tests/data/pictures/*.jpg "$seeds"/
              ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/write_picture_seeds" "$seeds" ;;
        png|gif|svg) ;;
        *) cp "$root"/tests/data/pictures/*."$kind" "$seeds"/ ;;
    esac
    [ -d "$root/fuzz/seeds/$target" ] && cp "$root/fuzz/seeds/$target"/* "$seeds"/
    # Words of the format, for mutations byte flips seldom find (SVG's names and references).
    dictionary=()
    [ -f "$root/fuzz/seeds/$target.dict" ] && dictionary=(-dict="$root/fuzz/seeds/$target.dict")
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
            "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
            -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" \
            "${dictionary[@]}" "$corpus" "$seeds" || status=1
    done
    rm -rf "$seeds"
done
exit $status
