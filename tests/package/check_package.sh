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
         /usr/share/metainfo/org.kelto.engine.metainfo.xml \
         /usr/share/metainfo/org.kelto.ktplayer.metainfo.xml \
         /usr/share/doc/kelto/copyright /usr/share/doc/kelto/changelog.gz \
         /usr/share/man/man1/kelto-check.1.gz /usr/share/man/ru/man1/kelto-check.1.gz \
         /usr/share/man/man1/kelto-creator.1.gz /usr/share/man/ru/man1/kelto-creator.1.gz \
         /usr/share/bash-completion/completions/kelto-check \
         /usr/share/bash-completion/completions/kelto-play \
         /usr/share/bash-completion/completions/kelto-script \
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
# Every program has its manual page, in English and in Russian.
for prog in $(grep '^/usr/bin/.' "$work/list" | xargs -n1 basename); do
  for dir in man1 ru/man1; do
    grep -qx "/usr/share/man/$dir/$prog.1.gz" "$work/list" || fail "$prog has no page in $dir"
  done
done

depends=$(dpkg-deb -f "$deb" Depends)
for d in fonts-urw-base35 timgm6mb-soundfont libqt6widgets6 libjpeg62-turbo libsdl2-mixer libwmf libemf2svg libgvc6; do
  case "$depends" in *"$d"*) ;; *) fail "Depends lacks $d: $depends" ;; esac
done
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|prerm|postrm|preinst')" ] \
  || fail "the package has maintainer scripts"

# Debian's own judge of a package: no error and no warning. Informational
# notes are listed but pass.
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>&1 || lintian_status=$?
cat "$work/lintian"
[ $lintian_status -eq 0 ] && ! grep -q '^[EW]: ' "$work/lintian" || fail "lintian finds errors or warnings"

# The installed Creator must carry the player byte for byte.
dpkg-deb -x "$deb" "$work/root"
cmp "$build/creator/kelto-creator" "$work/root/usr/bin/kelto-creator" || fail "the installed Creator differs"
stub=$2
tail -c $((stub + 1)) "$work/root/usr/bin/kelto-creator" | head -c $stub | cmp - "$build/player/kelto-player" \
  || fail "the carried player differs from the built one"
