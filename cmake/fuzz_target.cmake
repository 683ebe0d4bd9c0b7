# The libFuzzer targets of the parsers of outside input, built by clang beside the g++ build:
# every one with the same flags (libFuzzer, AddressSanitizer and UBSan, every report fatal,
# the tree's warnings), from its own fuzzer source and the sources of the library targets it
# exercises, so a reader's new file reaches its fuzzer without a list to keep. The sanitizer
# build leaves them out: they carry their own sanitizers.
find_program(CORVANE_FUZZ_CXX clang++ REQUIRED)
set(CORVANE_FUZZ_FLAGS -std=c++20 -m32 -march=i586 -mfpmath=387 -O1 -g ${CORVANE_WARNINGS}
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I${CMAKE_SOURCE_DIR})

# corvane_fuzz_target(<name> FUZZER <source> PARTS <target>... RUNS <n> MAX_LEN <bytes>
#                     [DICT <file>] CORPORA <dir>...)
# Builds ${CMAKE_CURRENT_BINARY_DIR}/<name>, each source an object of its own with the headers
# it reads as dependencies, and adds the test <name>_smoke: the corpora replayed, then <n>
# inputs of at most <bytes> mutated from seed 1 into a scratch corpus that <name>_corpus
# makes.
function(corvane_fuzz_target name)
  if(CORVANE_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FUZZER;RUNS;MAX_LEN;DICT" "PARTS;CORPORA")
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FUZZER})
  foreach(part IN LISTS arg_PARTS)
    get_target_property(part_sources ${part} SOURCES)
    get_target_property(part_dir ${part} SOURCE_DIR)
    foreach(source IN LISTS part_sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${part_dir} NORMALIZE)
      list(APPEND sources ${source})
    endforeach()
  endforeach()

  set(fuzzer ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(objects)
  foreach(source IN LISTS sources)
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
    set(object ${fuzzer}.objects/${relative}.o)
    cmake_path(GET object PARENT_PATH object_dir)
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${object_dir}
      COMMAND ${CORVANE_WARNING_LAUNCHER} ${CORVANE_FUZZ_CXX} ${CORVANE_FUZZ_FLAGS} -MD -MF
              ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Compiling ${relative} for the fuzz target ${name}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${CORVANE_FUZZ_CXX} ${CORVANE_FUZZ_FLAGS} ${objects} -o ${fuzzer}
    DEPENDS ${objects}
    COMMENT "Linking the fuzz target ${name}"
    VERBATIM)
  add_custom_target(${name}_target ALL DEPENDS ${fuzzer})

  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}_smoke_corpus)
  add_test(NAME ${name}_corpus COMMAND ${CMAKE_COMMAND} -E make_directory ${scratch})
  set_tests_properties(${name}_corpus PROPERTIES FIXTURES_SETUP ${name}_corpus
    FIXTURES_REQUIRED ${CORVANE_GAU_FIXTURE})
  set(dict)
  if(arg_DICT)
    set(dict -dict=${arg_DICT})
  endif()
  add_test(NAME ${name}_smoke
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
            ${fuzzer} -runs=${arg_RUNS} -seed=1 -max_len=${arg_MAX_LEN} -timeout=10 ${dict}
            ${scratch} ${arg_CORPORA})
  set_tests_properties(${name}_smoke PROPERTIES FIXTURES_REQUIRED ${name}_corpus)
endfunction()
