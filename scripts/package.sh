#!/usr/bin/env bash
# Builds the Debian package build-package/vopralis_VERSION_ARCH.deb: a build of its own
# (Release, no tests or benchmarks, prefix /usr, Debian's hardening flags), then CPack, whose
# dependencies come from dpkg-shlibdeps (packaging/CMakeLists.txt).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOPRALIS_PACKAGE_DIR:-$root/build-package}
"$root/scripts/install-deps.sh" --packaging
# CMake reads CXXFLAGS and LDFLAGS, not CPPFLAGS (where _FORTIFY_SOURCE is).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DVOPRALIS_BUILD_TESTS=OFF -DVOPRALIS_BUILD_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/vopralis_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/vopralis_*.deb
