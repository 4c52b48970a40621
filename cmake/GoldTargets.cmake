# gold_sources(VAR dir...)
#   Sets VAR to every .cpp under the given folders (relative to the repository root).
function(gold_sources var)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# gold_library(NAME DIRS dir... [LIBS lib...])
#   A static library of every .cpp under the given folders (relative to the repository root).
#   Includes are written from the repository root: #include "platform/foundation/RunLoop.h".
function(gold_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  gold_sources(sources ${ARG_DIRS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# gold_test(NAME DIRS dir... [LIBS lib...])
#   One GoogleTest program of every .cpp under the given test folders, each test registered with CTest.
function(gold_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  gold_sources(sources ${ARG_DIRS})
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The folder the build fills with the application's pictures and local pages (resources/).
set(GOLD_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
