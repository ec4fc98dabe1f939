# Copying the report from the Windows program, read back from the X
# clipboard that wine hands it to.
quotientling_add_test(NAME clipboard_e2e_under_wine DESKTOP
  COMMAND ${wine_run} bash ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_e2e.sh)
set_tests_properties(clipboard_e2e_under_wine PROPERTIES TIMEOUT 120)
