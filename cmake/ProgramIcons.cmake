# The program icon at every size a desktop, a software centre or Windows asks
# for, rendered at build time from the drawings in resources/: one for 16 to
# 24 pixels, where a pixel counts, and one for everything larger. The
# 32-pixel 16-colour picture (icon.xpm) is not made from them; it stays what
# the program's own window shows at 96 dpi.
include_guard(GLOBAL)

find_program(QUOTIENTLING_RSVG_CONVERT rsvg-convert)
if(NOT QUOTIENTLING_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing (package librsvg2-bin; scripts/install-deps.sh installs it)")
endif()

set(QUOTIENTLING_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/quotientling.svg)
set(QUOTIENTLING_ICON_SMALL_SVG ${PROJECT_SOURCE_DIR}/resources/quotientling-small.svg)

# quotientling_icon_png(<size> <directory> <variable>): renders
# <directory>/quotientling-<size>.png and stores its path in <variable>.
function(quotientling_icon_png size directory out_var)
  if(size LESS_EQUAL 24)
    set(drawing ${QUOTIENTLING_ICON_SMALL_SVG})
  else()
    set(drawing ${QUOTIENTLING_ICON_SVG})
  endif()
  set(png ${directory}/quotientling-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
    COMMAND ${QUOTIENTLING_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${drawing}
    DEPENDS ${drawing}
    COMMENT "Rendering the program icon at ${size} pixels"
    VERBATIM)
  set(${out_var} ${png} PARENT_SCOPE)
endfunction()

# quotientling_program_ico(<file.ico>): the Windows icon with the sizes the
# shell, the Start menu and the installers pick from at 100 to 200 % scale;
# 256 pixels as PNG, as Windows expects it there.
function(quotientling_program_ico ico)
  find_program(QUOTIENTLING_ICOTOOL icotool)
  if(NOT QUOTIENTLING_ICOTOOL)
    message(FATAL_ERROR "icotool is missing (package icoutils; scripts/install-deps.sh installs it)")
  endif()
  get_filename_component(directory ${ico} DIRECTORY)
  set(bitmaps)
  foreach(size 16 20 24 32 40 48 64)
    quotientling_icon_png(${size} ${directory}/icon-sizes png)
    list(APPEND bitmaps ${png})
  endforeach()
  quotientling_icon_png(256 ${directory}/icon-sizes large)
  add_custom_command(OUTPUT ${ico}
    COMMAND ${QUOTIENTLING_ICOTOOL} --create --output=${ico} ${bitmaps} --raw=${large}
    DEPENDS ${bitmaps} ${large}
    COMMENT "Packing the program icon's sizes into ${ico}"
    VERBATIM)
endfunction()
