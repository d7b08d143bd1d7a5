# Warnings for our own code only; third-party headers come in as SYSTEM.
function(kelm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# A shared library of the suite: PUBLIC include root is the repository (or platform/).
function(kelm_library target)
  cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  target_include_directories(${target} PUBLIC ${ARG_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default)
  kelm_warnings(${target})
endfunction()

# One GoogleTest binary per deliverable, registered with CTest.
# Tests run offscreen with their own temporary settings roots (see testing/).
function(kelm_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} testing_support GTest::gtest GTest::gmock)
  kelm_warnings(${target})
  add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELM_TEST_BIN=$<TARGET_FILE_DIR:${target}>"
    TIMEOUT 900)
endfunction()
