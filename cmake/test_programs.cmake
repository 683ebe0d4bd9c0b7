# How a Linux tree defines its tests. Nearly every test reads the cross build's files
# (gau_tree.cmake), which `ctest` run without a build first may find missing or stale: the
# first test brings them up to date, by the same step the build runs (the cross tree alone,
# never this tree, whose programs may be under test), and every other test needs its fixture.
# A test program's tests are discovered through corvane_discover_tests, which adds the
# fixture and lists the program for the test of the README's loop; a test added by hand takes
# FIXTURES_REQUIRED ${CORVANE_GAU_FIXTURE}, or a fixture whose set-up does.
set(CORVANE_GAU_FIXTURE corvane_gau_tree)
add_test(NAME CrossBuild.BringsCorvaneGauUpToDate COMMAND ${CORVANE_GAU_TREE_STEP})
set_tests_properties(CrossBuild.BringsCorvaneGauUpToDate PROPERTIES
  FIXTURES_SETUP ${CORVANE_GAU_FIXTURE})

# gtest_discover_tests(target ...) for every test of the program, each needing the fixture; a
# program whose tests need another fixture names it with FIXTURE, whose set-up needs this one.
function(corvane_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FIXTURE" "")
  if(NOT arg_FIXTURE)
    set(arg_FIXTURE ${CORVANE_GAU_FIXTURE})
  endif()
  gtest_discover_tests(${target} ${arg_UNPARSED_ARGUMENTS}
    PROPERTIES FIXTURES_REQUIRED ${arg_FIXTURE})
  set_property(GLOBAL APPEND PROPERTY CORVANE_TEST_PROGRAMS $<TARGET_FILE:${target}>)
endfunction()

# Every program corvane_discover_tests was given, one path a line, for the test that holds the
# README's list of them to the tree: written once every folder has named its own.
set(CORVANE_TEST_PROGRAM_LIST ${CMAKE_BINARY_DIR}/test_programs.txt)
function(corvane_write_test_program_list)
  get_property(programs GLOBAL PROPERTY CORVANE_TEST_PROGRAMS)
  list(REMOVE_DUPLICATES programs)
  list(JOIN programs "\n" lines)
  file(GENERATE OUTPUT ${CORVANE_TEST_PROGRAM_LIST} CONTENT "${lines}\n")
endfunction()
