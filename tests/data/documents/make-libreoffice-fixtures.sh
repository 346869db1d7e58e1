#!/usr/bin/env bash
# Makes typed.docx, typed.odt, lists.docx and lists.odt from the HTML texts beside this
# script with LibreOffice, as a teacher's word processor writes them. Needs
# libreoffice-writer-nogui (only to make the fixtures: the tests read the files kept here).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
for name in typed lists; do
    for target in "docx:MS Word 2007 XML" "odt:writer8"; do
        soffice --headless -env:UserInstallation="file://$profile" \
            --infilter="HTML (StarWriter)" --convert-to "$target" \
            --outdir "$here" "$here/$name.html"
    done
done
