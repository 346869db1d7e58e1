#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the editor need
# (install-deps.sh --packaging: and making and trying its package).
# Skips apt entirely when everything is already there.
set -eu
packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
    libwmf-dev libemf2svg-dev fonts-urw-base35 pkgconf libexpat1-dev libjpeg-dev
    libbenchmark-dev
    libhunspell-dev hunspell-ru libquazip1-qt6-dev
    xvfb xauth x11-utils openbox imagemagick libxcb1-dev
    fonts-dejavu-core fonts-liberation2 poppler-utils
    libxml2-utils desktop-file-utils shared-mime-info
    clang-format python3-docx python3-odf
    # The OASIS OpenDocument 1.2 schema that the exported ODT is validated against: inside
    # this library's jar; no Java is needed to read it.
    libjopendocument-java
)
# With --packaging, also what scripts/package.sh and scripts/test-package.sh use.
if [ "${1:-}" = --packaging ]; then
    packages+=(dpkg-dev lintian appstream desktop-file-utils debootstrap)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
