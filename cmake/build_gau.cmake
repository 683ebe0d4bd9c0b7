# Brings the cross build of corvane.gau (build/gau) and the pilots' download made from it up to
# date, configuring the build the first time. Run by the Linux build trees, whose tests read
# both: cmake -DSOURCE_DIR=... -P this.
set(gau_tree ${SOURCE_DIR}/build/gau)
if(NOT EXISTS ${gau_tree}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} --preset gau WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_QUIET RESULT_VARIABLE configured)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "configuring the corvane.gau build failed")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${gau_tree} --target all corvane_dist
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building corvane.gau failed")
endif()
