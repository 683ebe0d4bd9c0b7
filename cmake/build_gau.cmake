# Brings the cross build of corvane.gau (GAU_TREE, the gau preset's tree) and the pilots'
# download made from it up to date, configuring the build the first time. Run by the Linux
# build trees, whose tests read both: cmake -DSOURCE_DIR=... -DGAU_TREE=... -P this.
# Two Linux trees built at once take turns: one cross tree, one build of it at a time.
file(LOCK ${GAU_TREE}.lock GUARD PROCESS)
if(NOT EXISTS ${GAU_TREE}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} --preset gau WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_QUIET RESULT_VARIABLE configured)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "configuring the corvane.gau build failed")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${GAU_TREE} --target all corvane_dist
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building corvane.gau failed")
endif()
