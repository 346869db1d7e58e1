#!/usr/bin/env bash
# Checks what the desktop reads of the program: the desktop entry with desktop-file-validate
# (errors fail, hints are shown) and the declaration of the test file type for being
# well-formed XML. Exits 77, which the test `desktop_files` reports as skipped, when
# desktop-file-utils or xmllint is not installed (bash scripts/install-deps.sh installs them).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
for tool in desktop-file-validate xmllint; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: not checked"
        exit 77
    fi
done
desktop-file-validate "$root/resources/vopralis.desktop" "$root/resources/vopralis-run.desktop"
xmllint --noout "$root/resources/mime/vopralis.xml"
echo "desktop entry and file type checked"
