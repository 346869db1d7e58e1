#!/usr/bin/env bash
# Checks that every C++ file of the project is laid out as the committed .clang-format says,
# with Debian 12's clang-format 14 (other versions lay some lines out differently). Lists the
# files that are not; `clang-format -i FILE` lays one out. Exits 77, which the test `format`
# reports as skipped, when clang-format is not installed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
    echo "clang-format is not installed (bash scripts/install-deps.sh installs it): not checked"
    exit 77
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
else
    mapfile -t files < <(find . \( -path '*/.*' -o -path './build*' \) -prune -o -type f \
        \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
fi
existing=()
for f in "${files[@]}"; do
    [ -f "$f" ] && existing+=("$f")
done
if report=$("$formatter" --dry-run --Werror "${existing[@]}" 2>&1); then
    echo "${#existing[@]} files laid out as .clang-format says"
    exit 0
fi
failing=$(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -z "$failing" ]; then
    printf '%s\n' "$report"  # clang-format failed for another reason
else
    echo "Not laid out as .clang-format says ($("$formatter" --version)):"
    sed 's/^/    /' <<<"$failing"
fi
exit 1
