# `cpack -G DEB` (or the `package` target) from the release build makes kelto_<version>_<arch>.deb.
# The desktop databases are refreshed by the triggers of shared-mime-info and
# desktop-file-utils, so the package has no maintainer scripts.
include(GNUInstallDirs)

set(KELTO_MAINTAINER "Kelto developers <kelto@kelto.invalid>" CACHE STRING
    "Maintainer of the .deb: a name and an address, as packages and packaging/changelog name them")
set(CPACK_PACKAGE_NAME kelto)
set(CPACK_PACKAGE_VENDOR "Kelto developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop kit for writing and playing text quests")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELTO_MAINTAINER}")
# An authoring kit, as Debian files the compilers of interactive fiction; its
# players are there to try what is written.
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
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
# The package's programs are stripped as dh_strip strips them. The Creator and
# the player are stripped by the build before the one is appended to the
# other (a strip now would cut the player off), so only the programs
# installed as targets are stripped here.
set(CPACK_STRIP_FILES ON)
find_program(KELTO_STRIP NAMES strip REQUIRED)
foreach(program kelto-engine ktplayer kelto-check kelto-play kelto-script kelto-publish)
  if(TARGET ${program})
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${KELTO_STRIP}\" --strip-all --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()")
  endif()
endforeach()

# What Debian asks of every package: the copyright in machine-readable form
# and the changelog, compressed as dpkg's tools compress it.
set(kelto_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${kelto_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${PROJECT_SOURCE_DIR}/packaging/changelog ${kelto_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(kelto-changelog ALL DEPENDS ${kelto_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${kelto_changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelto)

include(CPack)
