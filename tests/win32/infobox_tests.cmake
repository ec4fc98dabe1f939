# The Windows program's info window: on top, without the keyboard, where it
# was left, its links through a stand-in registered in the test prefix.
quotientling_add_test(NAME infobox_e2e_under_wine DESKTOP
  COMMAND ${wine_run} bash ${CMAKE_CURRENT_SOURCE_DIR}/infobox_e2e.sh)
set_tests_properties(infobox_e2e_under_wine PROPERTIES TIMEOUT 180)

# At 144 dpi the info window and its controls are 1.5 times the layout.
quotientling_add_test(NAME infobox_144dpi_under_wine DESKTOP
  COMMAND ${wine_session} run --state ${wine_state} --dpi 144 --
          bash ${CMAKE_CURRENT_SOURCE_DIR}/infobox_e2e.sh --scaled 144)
set_tests_properties(infobox_144dpi_under_wine PROPERTIES TIMEOUT 120)

# Under a window manager, in a session of its own so that the window manager
# stays out of the other tests' desktop.
quotientling_add_test(NAME infobox_openbox_under_wine
  COMMAND ${wine_session} run ${session_options} --
          ${quotientling_harness} window-manager -- bash ${CMAKE_CURRENT_SOURCE_DIR}/infobox_openbox_e2e.sh)
set_tests_properties(infobox_openbox_under_wine PROPERTIES TIMEOUT 180)
