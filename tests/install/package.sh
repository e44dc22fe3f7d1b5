#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` from the build, its files and its control fields, and every
# package it depends on known to this Debian.
#   package.sh <build dir>
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvora-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

echo "--- cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: $(ls "$work")"
deb=${debs[0]}
echo "$(basename "$deb")"

contents=$(dpkg-deb -c "$deb")
files=$(awk '{ print $NF }' <<<"$contents")
for f in ./usr/bin/zelvora ./usr/share/applications/org.example.zelvora.desktop \
         ./usr/share/metainfo/org.example.zelvora.metainfo.xml ./usr/share/man/man1/zelvora.1.gz \
         ./usr/share/doc/zelvora/copyright ./usr/share/doc/zelvora/changelog.gz \
         ./usr/share/icons/hicolor/48x48/apps/org.example.zelvora.png \
         ./usr/share/icons/hicolor/256x256/apps/org.example.zelvora.png \
         ./usr/share/zelvora/help/zelvora.html ./usr/share/zelvora/help/Images/about.gif \
         ./usr/share/zelvora/FoodLib/food.lib; do
    grep -qxF "$f" <<<"$files" || fail "$f is not in the package:
$contents"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$files" || true)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"
grep -q -e '/users\.dat$' -e '/dbunit\.dat$' -e '/zelvora\.ini$' -e '/tst_' <<<"$files" && fail "the package holds data or tests"
owners=$(awk '{ print $2 }' <<<"$contents" | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"
grep -q -- '-rwxr-xr-x .* \./usr/bin/zelvora$' <<<"$contents" || fail "usr/bin/zelvora is not executable"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelvora ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Version)" ] && [ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "control fields missing:
$(dpkg-deb -I "$deb")"
depends=$(field Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/^ *([^ (]+).*/\1/' | sort -u)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6network6 libjpeg62-turbo; do
    grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
# Every dependency is a package this Debian knows: installed here (the build linked it) or offered.
missing=$(dpkg-query -W -f '${Package}\n' $names 2>/dev/null | sort -u | comm -13 - <(echo "$names"))
[ -z "$missing" ] || apt-cache show $missing >/dev/null 2>&1 || fail "no package among $missing for Depends: $depends"
[ "$(field Version)" = "$(sed -n '1s/^zelvora (\([^)]*\)).*/\1/p' "$source/CHANGELOG")" ] \
    || fail "the package's version $(field Version) is not the changelog's"

# lintian, as Debian's archive runs it: no error and no warning; info tags may stay.
echo "--- lintian"
lintian --fail-on error,warning --no-tag-display-limit "$deb" || fail "lintian finds errors or warnings"
echo "PASS: $(basename "$deb"), Depends: $depends"
