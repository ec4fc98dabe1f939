# The main window as a screen reader meets it through MSAA: names, roles and
# default actions read from outside, the result's events caught while real
# keys drive it.
quotientling_add_test(NAME windows_accessibility DESKTOP
  COMMAND ${wine_run} ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/accessibility_e2e.py
          --exe $<TARGET_FILE:Quotientling> --probe $<TARGET_FILE:probe>
          --layout ${CMAKE_BINARY_DIR}/win32/generated/Unit1_layout.h
          --info-layout ${CMAKE_BINARY_DIR}/win32/generated/infobox_unit_layout.h)
set_tests_properties(windows_accessibility PROPERTIES TIMEOUT 300)
