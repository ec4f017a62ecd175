# One static library per source folder; sources are picked up by glob so that
# adding a file needs no build edit.
#
# Layering: every library gets a private include root under the build tree that
# holds a link to its own folder only (for example inc/chipstorm_data/data ->
# src/data). A library sees another folder's headers only through the include
# roots of the libraries it links, so an include that crosses the layering the
# wrong way does not resolve and the build fails.
# Headers nearly every file parses (about 100,000 lines each for the JSON and test
# libraries), compiled once per target when CHIPSTORM_PCH is on.
set(CHIPSTORM_PCH_HEADERS <algorithm> <functional> <map> <memory> <optional> <string>
    <string_view> <vector> <nlohmann/json.hpp>)
set(CHIPSTORM_TEST_PCH_HEADERS ${CHIPSTORM_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

function(chipstorm_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(src_dir ${PROJECT_SOURCE_DIR}/src/${dir})
  set(inc_root ${PROJECT_BINARY_DIR}/inc/${name})
  get_filename_component(link_parent ${inc_root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT EXISTS ${inc_root}/${dir})
    file(CREATE_LINK ${src_dir} ${inc_root}/${dir} SYMBOLIC)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${src_dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
    if(CHIPSTORM_PCH)
      target_precompile_headers(${name} PRIVATE ${CHIPSTORM_PCH_HEADERS})
    endif()
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${inc_root})
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    if(srcs)
      target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
      target_link_libraries(${name} INTERFACE ${ARG_PRIVATE_DEPS})
    endif()
  endif()
endfunction()

# One test executable per test folder, registered case by case with ctest.
include(GoogleTest)
function(chipstorm_test name dir)
  cmake_parse_arguments(ARG "" "TEST_FILTER" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # GoogleTest's assertions guard their own else, so `if (c) EXPECT_EQ(a, b);` is sound.
  target_compile_options(${name} PRIVATE -Wno-dangling-else)
  if(CHIPSTORM_UNITY_TESTS AND NOT CHIPSTORM_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(CHIPSTORM_PCH)
    target_precompile_headers(${name} PRIVATE ${CHIPSTORM_TEST_PCH_HEADERS})
  endif()
  set(filter)
  if(ARG_TEST_FILTER)
    set(filter TEST_FILTER ${ARG_TEST_FILTER})
  endif()
  gtest_discover_tests(${name} ${filter}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "CHIPSTORM_RESOURCES=${PROJECT_SOURCE_DIR}/resources;CHIPSTORM_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
    DISCOVERY_TIMEOUT 60)
endfunction()
