# Helpers shared by the folders' CMakeLists.

# kx_library(NAME SOURCES ... [DEPENDS lib ...] [PRIVATE_DEPENDS lib ...])
# A shared library of the system whose headers are included as "folder/header.h" from the repository root.
function(kx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(Kx::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  # A program linked against a sanitized build must bring the sanitizers' run-time libraries.
  if(KX_SANITIZE)
    target_link_options(${name} INTERFACE $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
  endif()
  add_dependencies(${name} kx_layer_check)
  set_property(GLOBAL APPEND PROPERTY KX_INSTALLED_TARGETS ${name})
endfunction()

# kx_test(NAME SOURCES ... DEPENDS lib ...)
# A GoogleTest executable; every test in it becomes one ctest test, listed when ctest runs.
function(kx_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    # One variable per property: discovery splits a list value, so the second goes through the
    # modification property.
    PROPERTIES
      ENVIRONMENT "KX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data"
      ENVIRONMENT_MODIFICATION "KX_TEST_OUTPUT=set:${CMAKE_BINARY_DIR}/test-output")
endfunction()

# kx_bench(NAME SOURCES ... DEPENDS lib ...)
# A Google Benchmark executable, named bench_<NAME>; scripts/bench runs every one.
function(kx_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
