#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${VOPRALIS_BUILD_DIR:-$root/build}/program/vopralis"
