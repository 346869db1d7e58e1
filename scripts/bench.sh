#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; each prints ratios against a
# baseline measured in the same run. Extra arguments go to every benchmark program
# (e.g. --benchmark_filter=Cod). bench_startup runs once more on Xvfb with openbox.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOPRALIS_BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVOPRALIS_BUILD_BENCHMARKS=ON -DVOPRALIS_BUILD_TESTS=OFF >/dev/null
benchmarks=(bench_document bench_checker bench_editor bench_typing_recovery bench_startup bench_print bench_hostile_files bench_exchange bench_document_import bench_undo bench_leaving bench_results bench_import_memory bench_find bench_overview bench_runner)
cmake --build "$build" --target "${benchmarks[@]}"
for b in "${benchmarks[@]}"; do
    echo "== $b"
    "$build/bench/$b" "$@"
done
# Start-up as a teacher meets it: launch to visible window on an X server with a window
# manager (Xvfb with openbox), where the window is shown only once it has been mapped.
echo "== bench_startup --x11"
"$root/tests/run-under-xvfb.sh" "$build/bench/bench_startup" --x11 --repetitions=41
