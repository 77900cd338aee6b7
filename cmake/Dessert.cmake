# Helpers shared by every module's CMakeLists.txt.

# Adds each directory below ROOT (ROOT included) that has a CMakeLists.txt.
# A module's CMakeLists.txt must not add_subdirectory() its own children.
function(dessert_add_modules root)
  set(base "${CMAKE_SOURCE_DIR}/${root}")
  if(NOT EXISTS "${base}")
    return()
  endif()
  file(GLOB_RECURSE lists RELATIVE "${CMAKE_SOURCE_DIR}" "${base}/CMakeLists.txt")
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir "${l}" DIRECTORY)
    # DESSERT_SKIP (a regular expression) leaves modules out, e.g. one being written.
    if(DESSERT_SKIP AND dir MATCHES "${DESSERT_SKIP}")
      continue()
    endif()
    add_subdirectory("${CMAKE_SOURCE_DIR}/${dir}")
  endforeach()
endfunction()

# dessert_library(NAME SOURCES a.cpp b.cpp DEPS other_target ...)
# A static library whose includes are rooted at the repository top ("engine/core/Object.h").
function(dessert_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# dessert_test(NAME SOURCES a_test.cpp DEPS engine_core ...)
# A GoogleTest program registered with ctest through test discovery.
function(dessert_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "DESSERT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# dessert_bench(NAME SOURCES a_bench.cpp DEPS ...)
function(dessert_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()
