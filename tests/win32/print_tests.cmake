# Printing and copying of the Windows program: the print job and the look-up
# of the default printer as a GoogleTest program (the page loop and the
# clipboard's forms are the core's, in its suite),
# then printing through a private CUPS scheduler with a virtual PDF printer
# (wine lists the scheduler's default printer as its own default) and reading
# the PDF back.
add_executable(print_clipboard_tests print_job_test.cpp default_printer_test.cpp)
target_link_libraries(print_clipboard_tests PRIVATE quotientling_win32 gtest_main)
target_link_options(print_clipboard_tests PRIVATE -static)

# Prints N numbered lines through the program's own report printing.
add_executable(print_report_check print_report_check.cpp)
target_link_libraries(print_report_check PRIVATE quotientling_win32)
target_link_options(print_report_check PRIVATE -static -municode)

quotientling_add_test(NAME print_clipboard_tests_under_wine DESKTOP
  COMMAND ${wine_run} wine $<TARGET_FILE:print_clipboard_tests> --gtest_brief=1)
# It puts text on the session's one clipboard, and each wine process it starts
# writes its own locale into the prefix's regional settings: beside a window
# test it changed what that test pasted and the decimal point it read.
set_tests_properties(print_clipboard_tests_under_wine PROPERTIES TIMEOUT 180)

set(private_cups bash ${PROJECT_SOURCE_DIR}/tests/print/private-cups.sh)
list(APPEND win32_e2e_env "PRINT_REPORT_CHECK_EXE=$<TARGET_FILE:print_report_check>")

quotientling_add_test(NAME print_e2e_under_wine DESKTOP
  COMMAND ${private_cups} -- ${wine_run} bash ${CMAKE_CURRENT_SOURCE_DIR}/print_e2e.sh)
quotientling_add_test(NAME print_without_printer_e2e_under_wine DESKTOP
  COMMAND ${private_cups} --no-printer -- ${wine_run} bash ${CMAKE_CURRENT_SOURCE_DIR}/print_e2e.sh --no-printer)
set_tests_properties(print_e2e_under_wine PROPERTIES TIMEOUT 300)
set_tests_properties(print_without_printer_e2e_under_wine PROPERTIES TIMEOUT 120)
