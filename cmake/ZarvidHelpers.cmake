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
