#!/usr/bin/env bash
# Tries the Debian package as a school's administrator and a teacher meet it, outside CI:
# builds it (scripts/package.sh), checks what it ships with lintian, appstreamcli validate and
# desktop-file-validate, then installs it with apt into a fresh Debian 12 root (debootstrap
# minbase, cached as a tar, as ../shared/ci-fresh makes one), starts the editor there as a
# teacher under Xvfb and waits for its window, runs vopralis-tool on the samples, checks the
# documents folder that the first start made, and removes and purges the package, which must
# leave none of its files behind.
# Usage (as root, from anywhere in the checkout): bash scripts/test-package.sh
# (several minutes; TEST_PACKAGE_KEEP=1 keeps the root for a look afterwards)
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
out=${VOPRALIS_PACKAGE_DIR:-$src/build-package}
[ "$(id -u)" -eq 0 ] || { echo "run it as root: it makes a root with debootstrap and chroot"; exit 2; }

failures=0
ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== building the package"
mkdir -p "$out"
bash "$src/scripts/package.sh" >"$out/package.log" 2>&1 ||
    { tail -n 30 "$out/package.log"; echo "package.sh failed"; exit 2; }
deb=$(ls "$out"/vopralis_*.deb)
echo "$deb"

echo "== what the package ships"
shipped=$(mktemp -d)
dpkg-deb -x "$deb" "$shipped"
dpkg-deb -I "$deb" | sed -n '/^ Package:/,$p'
if desktop-file-validate "$shipped/usr/share/applications/vopralis.desktop"; then
    ok "desktop-file-validate: no errors"
else
    fail "desktop-file-validate"
fi
if appstreamcli validate --no-net "$shipped"/usr/share/metainfo/*.metainfo.xml; then
    ok "appstreamcli validate"
else
    fail "appstreamcli validate"
fi
lintian --display-info "$deb" >"$out/lintian.txt" 2>&1
grep -E '^[EWIPX]: ' "$out/lintian.txt" | sort -u
if grep -q '^E: ' "$out/lintian.txt"; then fail "lintian reports errors"; else ok "lintian: no errors"; fi
rm -rf "$shipped"

echo "== a fresh Debian 12 root"
cache=${XDG_CACHE_HOME:-$HOME/.cache}/ci-fresh
mkdir -p "$cache"
base=$cache/bookworm-minbase.tar
if [ ! -f "$base" ]; then
    mirror=$(sed -n 's/^URIs: //p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    [ -n "$mirror" ] || mirror=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null)
    tmp=$(mktemp -d)
    debootstrap --variant=minbase bookworm "$tmp/root" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { echo "debootstrap failed: see $cache/debootstrap.log"; exit 2; }
    tar -C "$tmp/root" -cf "$base" . && rm -rf "$tmp"
fi
root=$(mktemp -d)
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The sources of an installed Debian 12: the release, its updates and security.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" && rm -f "$root/etc/apt/sources.list"
fi
cp "$deb" "$root/root/"
# The processes still running in the root (an X server of a check cut short), by their ids.
cleanup() {
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -KILL "${p#/proc/}" 2>/dev/null
    done
    for m in dev sys proc; do umount -l "$root/$m" 2>/dev/null; done
}
trap cleanup EXIT
mount -t proc proc "$root/proc" && mount --rbind /sys "$root/sys" && mount --rbind /dev "$root/dev" ||
    { echo "mounts failed"; exit 2; }
echo "$root"

# Runs in the root. Prints "ok: ..." and "FAIL: ..." lines; its exit code is the number of
# failures.
cat >"$root/root/try-package.sh" <<'INSIDE'
set -u
failures=0
ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/tmp/apt.log 2>&1 || { echo "FAIL: apt-get update"; exit 1; }
# The tools of this check, not of the package: a display, xwininfo and xwd to look at it,
# xdotool to press keys.
apt-get install -y -q --no-install-recommends xvfb x11-utils x11-apps xdotool >>/tmp/apt.log 2>&1 ||
    { echo "FAIL: installing xvfb"; exit 1; }
snapshot() { find /usr /etc /opt -xdev \( -type f -o -type l \) 2>/dev/null | sort; }
snapshot >/tmp/before.txt

if apt install -y ./vopralis_*.deb >/tmp/apt-install.log 2>&1; then
    ok "apt install ./$(cd /root && ls vopralis_*.deb)"
    echo "   installed with it: $(grep -c '^Setting up ' /tmp/apt-install.log) packages"
else
    tail -n 20 /tmp/apt-install.log
    fail "apt install"
    exit 1
fi
dpkg -L vopralis | sort >/tmp/package-files.txt

# A teacher whose desktop names the documents folder in Russian, as xdg-user-dirs does.
useradd -m -s /bin/bash teacher
home=/home/teacher
mkdir -p "$home/.config"
echo 'XDG_DOCUMENTS_DIR="$HOME/Документы"' >"$home/.config/user-dirs.dirs"
chown -R teacher: "$home/.config"
as_teacher() {
    runuser -u teacher -- env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 USER=teacher \
        XDG_RUNTIME_DIR=/tmp/runtime-teacher DISPLAY=:99 "$@"
}
install -d -m 0700 -o teacher /tmp/runtime-teacher

Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X99 ] && break; sleep 0.1; done
as_teacher vopralis >/tmp/editor.log 2>&1 &
editor=$!
shown=
for _ in $(seq 150); do
    if xwininfo -display :99 -root -tree 2>/dev/null | grep -q '"Редактор тестов"'; then shown=1; break; fi
    kill -0 "$editor" 2>/dev/null || break
    sleep 0.2
done
# Waits up to 15 s for a window of that title.
window_appears() {
    for _ in $(seq 75); do
        xwininfo -display :99 -root -tree 2>/dev/null | grep -q "\"$1\"" && return 0
        sleep 0.2
    done
    return 1
}
# Presses a key in the editor's window.
press() {
    DISPLAY=:99 xdotool search --name '^Редактор тестов$' windowactivate --sync key "$1" 2>/dev/null ||
        DISPLAY=:99 xdotool search --name '^Редактор тестов$' windowfocus --sync key "$1"
}
if [ -n "$shown" ]; then
    sleep 1 # its first paint
    ok "the editor's window appears: $(xwininfo -display :99 -name 'Редактор тестов' | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' ')"
    xwd -display :99 -root -silent >/root/editor.xwd
    # The help file from /usr/share/vopralis (its window would report a missing one).
    press F1
    if window_appears 'Справка — Редактор тестов'; then
        sleep 1
        ok "F1 shows the help window"
        xwd -display :99 -root -silent >/root/help.xwd
    else
        fail "F1 shows no help window"
    fi
    # The print preview, from the library in /usr/lib/vopralis.
    press ctrl+p
    if window_appears 'Печать теста'; then
        sleep 1
        ok "Ctrl+P loads the print dialog's library and shows the preview"
        xwd -display :99 -root -silent >/root/print.xwd
    else
        fail "Ctrl+P shows no print preview: $(xwininfo -display :99 -root -tree | grep -o '"[^"]*"' | sort -u | tr '\n' ' ')"
    fi
else
    fail "no window of the editor; its output:"
    cat /tmp/editor.log
fi
kill "$editor" 2>/dev/null
wait "$editor" 2>/dev/null
[ -s /tmp/editor.log ] && { echo "   the editor wrote:"; sed 's/^/   | /' /tmp/editor.log; }

data="$home/Документы/Vopralis"
copied=0
for file in Answer/Геометрия.txt Answer/Природоведение.txt "Answer/Русский язык.dat" \
    Picture/angle.jpg Picture/circle.jpg Picture/triangle.bmp; do
    if cmp -s "$data/$file" "/usr/share/vopralis/samples/$file" &&
        [ "$(stat -c %U "$data/$file")" = teacher ]; then
        copied=$((copied + 1))
    else
        fail "the first start did not copy $file into $data as the teacher's"
    fi
done
[ "$copied" -eq 6 ] && ok "the first start made $data with the samples: $(cd "$data" && find . -type f | sort | tr '\n' ' ')"

for sample in "$data"/Answer/*; do
    if as_teacher vopralis-tool check "$sample" >/tmp/check.txt 2>&1; then
        ok "vopralis-tool check $(basename "$sample")"
    else
        fail "vopralis-tool check $(basename "$sample") (exit $?):"
        cat /tmp/check.txt
    fi
done
if as_teacher vopralis-tool list "$data/Answer/Геометрия.txt" /tmp/runtime-teacher/list.txt &&
    [ -s /tmp/runtime-teacher/list.txt ]; then
    ok "vopralis-tool list: $(wc -l </tmp/runtime-teacher/list.txt) lines"
else
    fail "vopralis-tool list"
fi
# Print draws the sample's pictures through the picture helper in /usr/lib/vopralis.
if as_teacher vopralis-tool print --key "$data/Answer/Геометрия.txt" /tmp/runtime-teacher/g.pdf \
    >/tmp/print.txt 2>&1 && [ -s /tmp/runtime-teacher/g.pdf ]; then
    ok "vopralis-tool print with the sample's pictures: $(stat -c %s /tmp/runtime-teacher/g.pdf) bytes"
else
    fail "vopralis-tool print:"
    cat /tmp/print.txt
fi
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null

# What the package installed must be gone: its files at once, its folders unless another
# package has them too.
left() {
    while read -r path; do
        [ "$path" = /. ] && continue
        if [ -d "$path" ] && [ ! -L "$path" ]; then
            dpkg -S "$path" >/dev/null 2>&1 || echo "$path/"
        elif [ -e "$path" ] || [ -L "$path" ]; then
            echo "$path"
        fi
    done </tmp/package-files.txt
}
apt-get remove -y -q vopralis >/tmp/apt-remove.log 2>&1 || fail "apt remove"
left >/tmp/left-after-remove.txt
if [ -s /tmp/left-after-remove.txt ]; then fail "apt remove left:"; cat /tmp/left-after-remove.txt; else ok "apt remove leaves none of the package's $(wc -l </tmp/package-files.txt) paths"; fi
apt-get purge -y -q vopralis >>/tmp/apt-remove.log 2>&1 || fail "apt purge"
if dpkg-query -W -f='${Status}' vopralis 2>/dev/null | grep -q installed; then fail "still known to dpkg after purge"; fi
left >/tmp/left-after-purge.txt
if [ -s /tmp/left-after-purge.txt ]; then fail "apt purge left:"; cat /tmp/left-after-purge.txt; else ok "apt purge leaves nothing of the package"; fi
# Nor anything the programs wrote outside the teacher's home (such as folders beside them).
apt-get autoremove --purge -y -q >>/tmp/apt-remove.log 2>&1
snapshot | comm -13 /tmp/before.txt - >/tmp/new-files.txt
while read -r path; do dpkg -S "$path" >/dev/null 2>&1 || echo "$path"; done \
    </tmp/new-files.txt >/tmp/new-unowned-files.txt
if grep -i -E 'vopralis|/Answer|/Picture' /tmp/new-files.txt; then
    fail "files of the program left in the system, above"
else
    ok "no file of the program left in /usr, /etc or /opt: $(wc -l </tmp/new-files.txt) new files, all of packages still installed but for $(wc -l </tmp/new-unowned-files.txt) of no package: $(tr '\n' ' ' </tmp/new-unowned-files.txt)"
fi
exit "$failures"
INSIDE

echo "== installed and tried in the root"
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 /bin/bash -c 'cd /root && bash try-package.sh' </dev/null
inside=$?
failures=$((failures + inside))
for shot in editor help print; do
    [ -s "$root/root/$shot.xwd" ] && command -v convert >/dev/null &&
        convert "xwd:$root/root/$shot.xwd" "$out/fresh-root-$shot.png" && echo "screenshot: $out/fresh-root-$shot.png"
done
cp "$root/tmp/new-files.txt" "$out/fresh-root-new-files.txt" 2>/dev/null
cleanup
trap - EXIT
if [ -n "${TEST_PACKAGE_KEEP:-}" ]; then echo "the root stays in $root"; else rm -rf "$root"; fi
if [ "$failures" -eq 0 ]; then echo "== the package passed"; else echo "== $failures failure(s)"; fi
[ "$failures" -eq 0 ]
