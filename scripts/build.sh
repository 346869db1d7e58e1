#!/usr/bin/env bash
# Configures and builds the editor, its tests and benchmarks in build/ (VOPRALIS_BUILD_DIR),
# with VOPRALIS_BUILD_JOBS jobs (all processors by default).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOPRALIS_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "${VOPRALIS_BUILD_JOBS:-$(nproc)}"
