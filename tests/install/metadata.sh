#!/usr/bin/env bash
# What the desktop and Debian read about the program: the desktop entry, the AppStream metainfo
# and the man page, each checked by the tool the desktop or Debian uses.
#   metadata.sh <build dir>
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/../..")
fail() { echo "FAIL: $*"; exit 1; }

echo "--- desktop-file-validate"
desktop-file-validate "$source/assets/org.example.zelvora.desktop" || fail "the desktop entry is not valid"

echo "--- appstreamcli validate"
metainfo=$build/org.example.zelvora.metainfo.xml
appstreamcli validate --pedantic --no-net --explain "$metainfo" || fail "the metainfo is not valid"
version=$("$build/src/zelvora" --version)
grep -qF "<release version=\"${version#Zelvora }\"" "$metainfo" || fail "the metainfo's release is not $version"

echo "--- man page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$build/zelvora.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page renders with warnings: $warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$build/zelvora.1.gz" 2>/dev/null)
# The man page and --help name the same options.
for option in $("$build/src/zelvora" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    grep -qF -- "$option" <<<"$page" || fail "--help names $option, the man page doesn't"
done
for section in NAME SYNOPSIS OPTIONS "EXIT STATUS" FILES ENVIRONMENT EXAMPLES; do
    grep -q "^$section" <<<"$page" || fail "the man page has no $section section"
done
echo "PASS: desktop entry, metainfo ($version) and man page"
