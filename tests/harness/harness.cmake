# What every test that drives a program from outside shares in CMake: one
# way to add it, which refuses a script or file that is not there (a renamed
# file fails the configuration instead of dropping its tests without a word),
# gives each test a folder for the story of a failure, and, for the 32-bit
# Windows programs, the one wait scale of the emulation.

set(QUOTIENTLING_HARNESS_DIR ${CMAKE_CURRENT_LIST_DIR})
# The system's Python for the harness's command: it starts at once, where an
# interpreter manager's shim first on the PATH takes half a second.
if(EXISTS /usr/bin/python3)
  set(QUOTIENTLING_HARNESS_PYTHON /usr/bin/python3)
else()
  set(QUOTIENTLING_HARNESS_PYTHON python3)
endif()
set(quotientling_harness ${QUOTIENTLING_HARNESS_PYTHON} ${QUOTIENTLING_HARNESS_DIR}/h)
set(quotientling_x_session ${quotientling_harness} x-session)
set(quotientling_wine_session bash ${QUOTIENTLING_HARNESS_DIR}/wine-session.sh)
# Everything under qemu's emulation takes longer: a 32-bit program's start
# alone takes seconds, more on a busy machine.
set(QUOTIENTLING_32BIT_WAIT_SCALE 6)

# Time limits. Every row has one: QUOTIENTLING_TEST_TIMEOUT unless it sets
# its own. A scaled row's limit grows by the wait scale, but never beyond
# QUOTIENTLING_TIMEOUT_CAP: CI gives the whole run 90 minutes, and one hung
# row must leave the other stages and the summary their time (the run's own
# deadline, scripts/test.sh, ends what is left). A driven row's command runs
# under the harness's own limit (h limit), which tells what the test was
# waiting in, and ends it, QUOTIENTLING_TIMEOUT_GRACE seconds before ctest
# would kill it without a word.
set(QUOTIENTLING_TEST_TIMEOUT 120)
set(QUOTIENTLING_TIMEOUT_CAP 1800)
set(QUOTIENTLING_TIMEOUT_GRACE 90)
# The exit code of a test that ran no check of its own, only skips (the
# harness's Report and harness.sh): ctest shows it as skipped.
set(QUOTIENTLING_SKIP_EXIT_CODE 77)

# quotientling_add_test(NAME name [DESKTOP] COMMAND command... [PROPERTIES prop value...])
# add_test, after checking that every file of the sources (tests/, scripts/,
# resources/) the command names is there. DESKTOP: the test runs in the
# run's wine session (the fixture "wine", tests/win32) on its one desktop,
# taking turns there with the other tests on it. Environment set later goes with APPEND, or it replaces
# the story's folder. The command runs under the harness's time limit (above);
# its exit code 77 is a skip (a test that only skipped).
function(quotientling_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "DESKTOP" "NAME" "COMMAND;PROPERTIES")
  foreach(word IN LISTS arg_COMMAND)
    if(word MATCHES "^${PROJECT_SOURCE_DIR}/(tests|scripts|resources)/" AND NOT EXISTS "${word}")
      message(FATAL_ERROR "test ${arg_NAME}: ${word} is not there")
    endif()
  endforeach()
  # A command naming a program of this build names it by its file, as
  # add_test would have.
  list(POP_FRONT arg_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${arg_NAME}
    COMMAND ${quotientling_harness} limit -- ${program} ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES
    TIMEOUT ${QUOTIENTLING_TEST_TIMEOUT} SKIP_RETURN_CODE ${QUOTIENTLING_SKIP_EXIT_CODE})
  if(arg_DESKTOP)
    set_tests_properties(${arg_NAME} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_desktop)
  endif()
  if(arg_PROPERTIES)
    set_tests_properties(${arg_NAME} PROPERTIES ${arg_PROPERTIES})
  endif()
  set_property(TEST ${arg_NAME} APPEND PROPERTY ENVIRONMENT
    "QUOTIENTLING_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/test-stories/${arg_NAME}"
    "PYTHONDONTWRITEBYTECODE=1")
  # The limit is settled once the directory has set and scaled its rows'
  # time-outs (at its end).
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _quotientling_settle_limit [[${arg_NAME}]])")
endfunction()

# The row's time-out as its directory left it, capped; the harness's limit
# is that, ctest's comes the grace later.
function(_quotientling_settle_limit test)
  get_test_property(${test} TIMEOUT timeout)
  if(timeout GREATER QUOTIENTLING_TIMEOUT_CAP)
    set(timeout ${QUOTIENTLING_TIMEOUT_CAP})
  endif()
  math(EXPR ctest_timeout "${timeout} + ${QUOTIENTLING_TIMEOUT_GRACE}")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${ctest_timeout})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QUOTIENTLING_TEST_SECONDS=${timeout}")
endfunction()

# quotientling_skip_test(NAME name REASON reason): a row that this build
# cannot run, shown as a test that says so ("skip NAME: REASON", the harness's
# word for it) instead of missing from the list without a word; ctest counts
# it as skipped, and make test's summary lists it with the reason.
function(quotientling_skip_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;REASON" "")
  add_test(NAME ${arg_NAME} COMMAND ${CMAKE_COMMAND} -E echo "skip ${arg_NAME}: ${arg_REASON}")
  set_tests_properties(${arg_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "^skip " TIMEOUT 30)
endfunction()

# quotientling_include(FILE): include, refusing a file that is not there.
macro(quotientling_include file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is not there")
  endif()
  include("${file}")
endmacro()

# quotientling_scale_waits(TESTS test...): the tests run a 32-bit program
# through emulation; their waits grow by the wait scale, and so do their
# time-outs, which are what a quiet machine needs, up to the cap above.
# Where the cap ends a test before a wait that runs out, the harness's limit
# tells the story of what it was waiting in.
function(quotientling_scale_waits)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "TESTS")
  foreach(test IN LISTS arg_TESTS)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT QUOTIENTLING_WAIT_SCALE=${QUOTIENTLING_32BIT_WAIT_SCALE})
    get_test_property(${test} TIMEOUT timeout)
    if(timeout)
      math(EXPR timeout "${timeout} * ${QUOTIENTLING_32BIT_WAIT_SCALE}")
      set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
    endif()
  endforeach()
endfunction()
