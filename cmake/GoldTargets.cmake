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

# gold_precompile(TARGET KIND)
#   In the sanitized build, where a header costs three times its plain compile, the target's sources use
#   one precompiled copy of the JSON library and the standard headers (KIND library), or of those and
#   GoogleTest (KIND test), made once for the whole build. Other builds leave them to ccache, which a
#   precompiled header would defeat.
function(gold_precompile target kind)
  if(NOT GOLD_SANITIZE)
    return()
  endif()
  set(headers_library <nlohmann/json.hpp> <functional> <memory> <optional> <string> <vector>)
  set(headers_test ${headers_library} <gtest/gtest.h> <gmock/gmock.h>)
  set(shared gold_precompiled_${kind})
  if(NOT TARGET ${shared})
    set(source ${CMAKE_BINARY_DIR}/${shared}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The sources of the precompiled headers (cmake/GoldTargets.cmake).\n")
    add_library(${shared} STATIC ${source})
    target_include_directories(${shared} PRIVATE ${PROJECT_SOURCE_DIR})
    target_precompile_headers(${shared} PRIVATE ${headers_${kind}})
    # The header must see the macros its users are compiled with (GoogleTest's targets define
    # GTEST_HAS_PTHREAD), or the compiler ignores it and parses every header again.
    if(kind STREQUAL test)
      target_link_libraries(${shared} PRIVATE GTest::gmock GTest::gtest)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${shared})
endfunction()

# gold_unity(TARGET BATCH)
#   Compiles the target's sources BATCH at a time as one translation unit (a unity build: CMake writes
#   unity_N_cxx.cxx files that include the sources in folder order), unless GOLD_UNITY is off. Most of
#   a source's compile goes to what it shares with its neighbours: the headers (the JSON library, the
#   platform's views) and the code of their inline functions and templates, which every object file
#   otherwise carries a copy of. A batch parses and generates them once.
#   The rule that comes with it: a source's own helpers (an anonymous namespace, `static`) share a
#   namespace with every other source of its batch, and the batches move as files come and go. So a
#   file-local name (a constant, a function, a class) must be unique in its target: name it after what
#   it is for in this file (kCouponRowHeight, not kRowHeight), or keep shared ones in a header. A clash
#   is a compile error ("redefinition of ..."), except for functions of one name with different
#   parameters, which overload silently; give those distinct names too. A `using namespace` at file
#   scope reaches the sources after it in the batch as well. A source with its own compile definitions
#   (set_property(SOURCE ...)) is compiled alone.
#   -DGOLD_UNITY_LIBRARY_BATCH=0 -DGOLD_UNITY_TEST_BATCH=0 puts each target's sources into one batch,
#   which shows every clash at once; -DGOLD_UNITY=OFF shows a use that only compiled because another
#   source of its batch declared the name.
#   ccache keeps a batch's result like any other's, but CMake names a batch's sources by their full
#   path, so another clone (another folder) reuses only the results of the sources compiled alone.
#   GCC takes every source a batch includes for a header and warns when a class of it (a test, a
#   class's Impl) holds a type of the file's anonymous namespace (-Wsubobject-linkage), which is sound
#   in a source; batched targets turn that warning off.
function(gold_unity target batch)
  if(GOLD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# gold_library(NAME DIRS dir... [LIBS lib...] [OWN_HEADERS])
#   A static library of every .cpp under the given folders (relative to the repository root).
#   Includes are written from the repository root: #include "platform/foundation/RunLoop.h".
#   OWN_HEADERS: no shared precompiled header (for a library whose dependencies define macros the
#   standard headers read, such as SDL's _DEFAULT_SOURCE, which makes the compiler ignore it).
function(gold_library name)
  cmake_parse_arguments(ARG "OWN_HEADERS" "" "DIRS;LIBS" ${ARGN})
  gold_sources(sources ${ARG_DIRS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(NOT ARG_OWN_HEADERS)
    gold_precompile(${name} library)
  endif()
  gold_unity(${name} ${GOLD_UNITY_LIBRARY_BATCH})
endfunction()

# gold_test(NAME DIRS dir... [LIBS lib...])
#   One GoogleTest program of every .cpp under the given test folders, each test registered with CTest.
function(gold_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  gold_sources(sources ${ARG_DIRS})
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gold_precompile(${name} test)
  gold_unity(${name} ${GOLD_UNITY_TEST_BATCH})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  # The discovered tests exist only when CTest reads the folder's test file, after the discovery's own
  # include; a second include gives them the sanitizer settings (a list survives only this way).
  set(settings ${CMAKE_CURRENT_BINARY_DIR}/${name}_sanitizer.cmake)
  file(WRITE ${settings}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    ENVIRONMENT \"${GOLD_TEST_ENVIRONMENT}\"\n"
    "    FAIL_REGULAR_EXPRESSION \"${GOLD_SANITIZER_REPORT}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${settings})
endfunction()

# gold_test_environment()
#   Gives every test added so far in the calling folder with add_test the sanitizer settings; each
#   folder of tests/ with add_test calls it at its end (tests/CMakeLists.txt checks).
function(gold_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${GOLD_TEST_ENVIRONMENT})
    set_property(TEST ${test} APPEND PROPERTY FAIL_REGULAR_EXPRESSION ${GOLD_SANITIZER_REPORT})
  endforeach()
  set_property(DIRECTORY PROPERTY GOLD_TEST_ENVIRONMENT_SET ${tests})
endfunction()

# The folder the build fills with the application's pictures and local pages (resources/).
set(GOLD_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
