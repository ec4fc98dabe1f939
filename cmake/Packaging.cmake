# The Debian package built by "make release", and what a software centre and
# "man" show about the program. Version, date and maker come from the project
# and the maker settings; every file below is generated from them.
if(NOT (UNIX AND NOT APPLE))
  return()
endif()

include(GNUInstallDirs)

set(_templates ${PROJECT_SOURCE_DIR}/resources)
set(_generated ${CMAKE_BINARY_DIR}/packaging)

# AppStream wants a reverse-DNS id; it follows the maker's web address, so a
# build for another maker does not claim this one's name.
string(REGEX REPLACE "^[a-z]+://" "" _web_host "${QUOTIENTLING_MAKER_WEB}")
string(REGEX REPLACE "/.*$" "" _web_host "${_web_host}")
string(REGEX REPLACE "^www\\." "" _web_reversed "${_web_host}")
string(REPLACE "." ";" _web_parts "${_web_reversed}")
list(REVERSE _web_parts)
list(JOIN _web_parts "." _web_reversed)
set(QUOTIENTLING_APPSTREAM_ID "${_web_reversed}.Quotientling")

function(_quotientling_xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
_quotientling_xml_escape(QUOTIENTLING_XML_CREDIT "${QUOTIENTLING_MAKER_CREDIT}")
_quotientling_xml_escape(QUOTIENTLING_XML_WEB "${_web_host}")
string(REPLACE "\\" "\\e" QUOTIENTLING_MAN_CREDIT "${QUOTIENTLING_MAKER_CREDIT}")

string(SUBSTRING "${QUOTIENTLING_RELEASE_DATE}" 0 4 QUOTIENTLING_COPYRIGHT_YEAR)
# The change log wants the date as in mail headers; noon UTC keeps the day.
execute_process(
  COMMAND date -u -R -d "${QUOTIENTLING_RELEASE_DATE} 12:00:00 UTC"
  OUTPUT_VARIABLE QUOTIENTLING_RELEASE_DATE_RFC2822
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)

set(_metainfo ${_generated}/${QUOTIENTLING_APPSTREAM_ID}.metainfo.xml)
configure_file(${_templates}/quotientling.metainfo.xml.in ${_metainfo} @ONLY)
configure_file(${_templates}/copyright.in ${_generated}/copyright @ONLY)
configure_file(${_templates}/Quotientling.1.in ${_generated}/Quotientling.1 @ONLY)
configure_file(${_templates}/changelog.Debian.in ${_generated}/changelog @ONLY)

# Manual pages and change logs are installed compressed; -n leaves the name
# and time out of the gzip header so that rebuilds give the same bytes.
set(_gzipped)
foreach(_file Quotientling.1 changelog)
  add_custom_command(OUTPUT ${_generated}/${_file}.gz
    COMMAND gzip -9 -n -c ${_generated}/${_file} > ${_generated}/${_file}.gz
    DEPENDS ${_generated}/${_file}
    COMMENT "Compressing ${_file}")
  list(APPEND _gzipped ${_generated}/${_file}.gz)
endforeach()
add_custom_target(quotientling_docs ALL DEPENDS ${_gzipped})

install(FILES ${_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_generated}/Quotientling.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_generated}/copyright ${_generated}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quotientling)

# The Windows installers are made from the same settings: scripts/release.sh
# reads the version from one file, makensis the rest from another (NSIS writes
# $ as $$ and a double quote as $\").
function(_quotientling_nsis_escape out text)
  string(REPLACE "$" "$$" text "${text}")
  string(REPLACE "\"" "$\\\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
_quotientling_nsis_escape(_nsis_publisher "${QUOTIENTLING_MAKER_CREDIT}")
_quotientling_nsis_escape(_nsis_web "${_web_host}")
file(WRITE ${_generated}/version "${PROJECT_VERSION}\n")
file(GENERATE OUTPUT ${_generated}/installer-settings.nsh CONTENT
"!define VERSION \"${PROJECT_VERSION}\"
!define VERSION_QUAD \"${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0\"
!define PUBLISHER \"${_nsis_publisher}\"
!define COPYRIGHT \"© ${QUOTIENTLING_COPYRIGHT_YEAR} ${_nsis_publisher}\"
!define WEB \"${_nsis_web}\"
")

# The MSI packages read the same from a WiX include file (wixl).
file(GENERATE OUTPUT ${_generated}/msi-settings.wxi CONTENT
"<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Include>
  <?define Version = \"${PROJECT_VERSION}\" ?>
  <?define Publisher = \"${QUOTIENTLING_XML_CREDIT}\" ?>
  <?define Web = \"${QUOTIENTLING_XML_WEB}\" ?>
</Include>
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quotientling)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${QUOTIENTLING_MAKER_CREDIT}")
set(CPACK_PACKAGE_CONTACT "${QUOTIENTLING_MAKER_CREDIT} <${QUOTIENTLING_MAKER_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "average of school grades typed as digits")
set(CPACK_PACKAGE_DESCRIPTION
  "Quotientling is a small desktop program with a German user interface that\n"
  "works out the average of school grades 1 to 6, typed as a string of digits.\n"
  "After every keystroke it shows the average with 0 to 9 decimals, rounded or\n"
  "cut off, counts each grade, and keeps a short report that can be printed or\n"
  "copied to the clipboard.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${_web_host}")
# The libraries come from what the program really links; Qt's German
# translations are loaded at run time, so no linker can see that need. The
# windows were laid out for Arial's metrics, which only Liberation Sans
# matches: with another font the captions are clipped, so it is required.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
# Known now rather than when CPack runs, so the tests can name the file.
find_program(DPKG_PROGRAM dpkg)
if(DPKG_PROGRAM)
  execute_process(COMMAND ${DPKG_PROGRAM} --print-architecture
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
include(CPack)

option(QUOTIENTLING_RELEASE_TESTS "Register the tests of the release packages" OFF)
set(QUOTIENTLING_RELEASE_DIR "${CMAKE_BINARY_DIR}" CACHE PATH "Where the release packages are written")
if(QUOTIENTLING_RELEASE_TESTS)
  enable_testing()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/release ${CMAKE_BINARY_DIR}/tests/release)
endif()
