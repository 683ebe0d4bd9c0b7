# What a Linux tree reads of the cross build: corvane.gau (the ELF build takes its resources
# from it), the pictures and their generator, the Windows test host and the pilots' download.
# They are outputs of this tree's step that builds the cross tree (build_gau.cmake). Only the
# cross tree knows what they are made of, so the step runs on every build and leaves a file
# untouched when nothing of it changed; ninja then rebuilds only what reads a changed one.
set(CORVANE_GAU_TREE_OUTPUTS ${CORVANE_GAU} ${CORVANE_WINE_HOST} ${CORVANE_DIST_ZIP}
    ${CORVANE_ARTWORK_DIR}/artwork.rc ${CORVANE_ARTWORK_DIR}/snd_click.wav
    ${CORVANE_ARTWORK_GENERATOR})

# Never written, so never up to date: the step below runs on every build.
set(gau_tree_asked ${CMAKE_BINARY_DIR}/gau_tree_asked)
add_custom_command(OUTPUT ${gau_tree_asked} COMMAND ${CMAKE_COMMAND} -E true)
set_source_files_properties(${gau_tree_asked} PROPERTIES SYMBOLIC TRUE)

set(CORVANE_GAU_TREE_STEP ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DGAU_TREE=${CORVANE_GAU_TREE} -P ${CMAKE_CURRENT_LIST_DIR}/build_gau.cmake)
add_custom_command(OUTPUT ${CORVANE_GAU_TREE_OUTPUTS}
  COMMAND ${CORVANE_GAU_TREE_STEP}
  DEPENDS ${gau_tree_asked}
  COMMENT "Bringing build/corvane.gau up to date"
  USES_TERMINAL)
add_custom_target(corvane_gau_tree ALL DEPENDS ${CORVANE_GAU_TREE_OUTPUTS})

# Every program of the tree below `dir` may read those files (the tests and the bench do, the
# ELF build's users through it): each waits for them, whichever target is built.
function(corvane_programs_wait_for_gau_tree dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      add_dependencies(${target} corvane_gau_tree)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    corvane_programs_wait_for_gau_tree(${subdirectory})
  endforeach()
endfunction()
