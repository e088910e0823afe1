# zarvid_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable registered as one CTest test. Tests run with the
# resource tree's root as working directory and a private HOME, so that no
# test touches the user's own data folder.
function(zarvid_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "TZ=UTC;HOME=${CMAKE_BINARY_DIR}/test-home/${T_NAME};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/${T_NAME}/data;ZARVID_RESOURCES=${ZARVID_RESOURCE_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    TIMEOUT 600)
endfunction()

# zarvid_bench(NAME <name> SOURCES <files...> LIBS <targets...>)
function(zarvid_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT ZARVID_BENCH)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# zarvid_runnable_program(<var> <target> <name>): a path through which a build machine's tool (help2man)
# runs the target's program: the program itself, or in a cross build a script of that name that starts it
# under the emulator (CMAKE_CROSSCOMPILING_EMULATOR), which only CMake's own commands put in front.
function(zarvid_runnable_program var target name)
  if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/emulated/${name})
  file(GENERATE OUTPUT ${script}
    CONTENT "#!/bin/sh\nexec \"${emulator}\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${var} ${script} PARENT_SCOPE)
endfunction()
