# The release is named once, by the top entry of packaging/changelog: its
# version must be the project's, and its date dates the manual pages and the
# software-centre descriptions, so that rebuilding a release changes no byte.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog kelto_changelog_head LIMIT_COUNT 1)
if(NOT kelto_changelog_head MATCHES "^kelto \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with an entry for kelto")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's top entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for the new version")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog kelto_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" kelto_changelog_date "${kelto_changelog_trailer}")
execute_process(COMMAND date -u -d "${kelto_changelog_date}" +%Y-%m-%d OUTPUT_VARIABLE KELTO_RELEASE_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
execute_process(COMMAND date -u -d "${kelto_changelog_date}" +%s OUTPUT_VARIABLE KELTO_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT KELTO_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: the date of the top entry is not a date: ${kelto_changelog_date}")
endif()
