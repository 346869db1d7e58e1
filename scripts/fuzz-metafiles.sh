#!/usr/bin/env bash
# Builds the metafile fuzz targets with clang and runs each for a while.
# Usage: scripts/fuzz-metafiles.sh [seconds a format, default 180] [child|in-process|both]
#   child       the program's path: conversion and drawing in a limited child process (default)
#   in-process  conversion inside the fuzzer, to catch libwmf's and libemf2svg's own faults
# New inputs go to build-fuzz/corpus/<target>/, findings to build-fuzz/artifacts/<target>-<mode>/.
set -eu
exec "$(dirname "$0")/fuzz-pictures.sh" "${1:-180}" "${2:-child}" wmf emf
