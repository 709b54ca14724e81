# `cpack -G DEB` (or the `package` target) from the release build makes kelto_<version>_<arch>.deb.
# The desktop databases are refreshed by the triggers of shared-mime-info and
# desktop-file-utils, so the package has no maintainer scripts.
set(CPACK_PACKAGE_NAME kelto)
set(CPACK_PACKAGE_VENDOR "The Kelto project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop kit for writing and playing text quests")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Kelto project")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kelto Creator edits quests of numbered locations whose actions run scripts\nin a small Pascal dialect and compiles them into stand-alone games.\nKelto Engine edits first-generation .kt2 quests, which ktplayer plays.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The player opens its sound and metafile libraries at first use, so the
# library scan cannot see them: they are named here. Then the data the
# libraries only recommend: WMF pictures need the URW fonts, MIDI music a sound
# font; Qt's own dialogs speak Russian with its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0, libwmf-0.2-7, libemf2svg1, fonts-urw-base35, timgm6mb-soundfont, qt6-translations-l10n")
# Building as root must not leave the files owned by the builder's uid.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
