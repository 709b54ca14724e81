#!/usr/bin/env bash
# Builds the .deb from a finished release build and checks what it carries.
#   check_package.sh BUILD_DIR STUB_SIZE
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/kelto_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/list"
for f in /usr/bin/kelto-creator /usr/bin/kelto-script /usr/bin/kelto-check /usr/bin/kelto-play \
         /usr/share/applications/org.kelto.creator.desktop \
         /usr/share/applications/org.kelto.engine.desktop \
         /usr/share/applications/org.kelto.ktplayer.desktop \
         /usr/share/mime/packages/kelto.xml \
         /usr/share/metainfo/org.kelto.creator.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/kelto-creator.svg \
         /usr/share/icons/hicolor/scalable/apps/kelto-engine.svg \
         /usr/share/icons/hicolor/scalable/apps/ktplayer.svg \
         /usr/share/icons/hicolor/scalable/mimetypes/application-x-kelto-project.svg \
         /usr/share/icons/hicolor/scalable/mimetypes/application-x-kelto-kt2.svg \
         /usr/share/kelto/examples/demo.kti \
         /usr/share/kelto/docs/index.md /usr/share/kelto/docs/host.md; do
  grep -qx "$f" "$work/list" || fail "$f is not in the package"
done
# The editors' companions join the package once they are built.
for prog in kelto-engine ktplayer; do
  if [ -x "$build/engine/$prog" ] || [ -x "$build/ktplayer/$prog" ]; then
    grep -qx "/usr/bin/$prog" "$work/list" || fail "/usr/bin/$prog is not in the package"
  fi
done

depends=$(dpkg-deb -f "$deb" Depends)
for d in fonts-urw-base35 timgm6mb-soundfont libqt6widgets6 libjpeg62-turbo libsdl2-mixer libwmf libemf2svg libgvc6; do
  case "$depends" in *"$d"*) ;; *) fail "Depends lacks $d: $depends" ;; esac
done
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|prerm|postrm|preinst')" ] \
  || fail "the package has maintainer scripts"

# The installed Creator must carry the player byte for byte.
dpkg-deb -x "$deb" "$work/root"
cmp "$build/creator/kelto-creator" "$work/root/usr/bin/kelto-creator" || fail "the installed Creator differs"
stub=$2
tail -c $((stub + 1)) "$work/root/usr/bin/kelto-creator" | head -c $stub | cmp - "$build/player/kelto-player" \
  || fail "the carried player differs from the built one"
