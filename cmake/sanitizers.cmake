# Address and undefined-behaviour sanitizers, for a second run of the tests of the code that
# parses untrusted files and runs foreign code (the PE loader and the platform stand-ins).
include_guard(GLOBAL)

set(CORVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

# Builds `target` under the sanitizers; those who link it get the sanitizer runtimes too.
function(corvane_sanitize target)
  target_compile_options(${target} PRIVATE ${CORVANE_SANITIZER_FLAGS})
  target_link_options(${target} PUBLIC ${CORVANE_SANITIZER_FLAGS})
endfunction()
