#!/usr/bin/env bash
# Builds a libFuzzer target with clang in build-fuzz/ and runs it.
# Usage: scripts/fuzz.sh [seconds, default 600] [target, default fuzz_test_file_reader;
# also fuzz_exchange_readers, fuzz_document_text, fuzz_import_format]
# New inputs go to build-fuzz/corpus/<target>/, crashes to build-fuzz/artifacts/<target>/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
target=${2:-fuzz_test_file_reader}
build=${VOPRALIS_FUZZ_BUILD_DIR:-$root/build-fuzz}

# Seed corpus of each target: small files from the test fixtures, and the target's own seeds
# (fuzz/seeds/<target>/, replayed by ctest) where it has them.
case $target in
    fuzz_test_file_reader) seeds=($root/tests/data/files) ;;
    fuzz_exchange_readers) seeds=($root/tests/data/exchange) ;;
    fuzz_document_text) seeds=($root/tests/data/documents) ;;
    fuzz_import_format) seeds=($root/fuzz/seeds/$target $root/tests/data/exchange $root/tests/data/files) ;;
    *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVOPRALIS_BUILD_FUZZERS=ON -DVOPRALIS_BUILD_TESTS=OFF -DVOPRALIS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "$target"

corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
# Words of the target's formats, for mutations byte flips seldom find.
dictionary=()
[ -f "$root/fuzz/seeds/$target.dict" ] && dictionary=(-dict="$root/fuzz/seeds/$target.dict")
exec "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" "${dictionary[@]}" \
    "$corpus" "${seeds[@]}"
