#!/usr/bin/env bash
# The file types tell Kelto's files apart by name and, without one, by content.
#   check_mime.sh MIME_XML DEMO_KTI
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$work/mime/packages/"
cp "$1" "$work/mime/packages/kelto.xml"
update-mime-database "$work/mime"

cp "$2" "$work/quest.kti"
cp "$2" "$work/quest-without-name"
printf '4\r\nKelto Engine quest file\r\nxyz\r\n' >"$work/quest.kt2"
cp "$work/quest.kt2" "$work/engine-without-name"
printf 'plain words\r\n' >"$work/other.txt"

status=0
expect() {
  local got
  got=$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" mimetype -b "$work/$1")
  [ "$got" = "$2" ] || { echo "FAIL: $1 is $got, expected $2"; status=1; }
}
expect quest.kti application/x-kelto-project
expect quest-without-name application/x-kelto-project
expect quest.kt2 application/x-kelto-kt2
expect engine-without-name application/x-kelto-kt2
expect other.txt text/plain
exit $status
