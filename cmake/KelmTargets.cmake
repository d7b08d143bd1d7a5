# Warnings for our own code only; third-party headers come in as SYSTEM.
function(kelm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# A shared library of the suite: PUBLIC include root is the repository (or platform/).
# Installed into lib/ (its run path finds its siblings there) unless NO_INSTALL is given;
# INSTALL_DIR names another folder (bin/ for what the programs load by file name).
# STATIC (never installed) is for test support, which carries GoogleTest: linked statically
# into each test binary, the binary holds GoogleTest's state once.
function(kelm_library target)
  cmake_parse_arguments(ARG "NO_INSTALL;STATIC" "INCLUDE_ROOT;INSTALL_DIR" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(ARG_STATIC)
    add_library(${target} STATIC ${ARG_SOURCES})
    set(ARG_NO_INSTALL ON)
  else()
    add_library(${target} SHARED ${ARG_SOURCES})
  endif()
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  target_include_directories(${target} PUBLIC ${ARG_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default INSTALL_RPATH "$ORIGIN")
  kelm_warnings(${target})
  if(NOT ARG_NO_INSTALL)
    if(NOT ARG_INSTALL_DIR)
      set(ARG_INSTALL_DIR lib)
    endif()
    install(TARGETS ${target} LIBRARY DESTINATION ${ARG_INSTALL_DIR})
  endif()
endfunction()

# A program of an installation: into bin/, its libraries found in ../lib.
function(kelm_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION bin)
endfunction()

# One GoogleTest binary per deliverable, registered with CTest; nothing without
# BUILD_TESTING. Tests run offscreen with their own temporary settings roots (see testing/).
# INSTALLATION links the installation fixture (testing/installation.h), which builds
# installations through Administrator's creation code.
function(kelm_test target)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "INSTALLATION" "" "SOURCES;LIBS" ${ARGN})
  # The shared main of every test binary: an offscreen application, then the tests.
  add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/testing/test_main.cpp)
  if(ARG_INSTALLATION)
    target_link_libraries(${target} PRIVATE testing_installation)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} testing_support GTest::gtest GTest::gmock)
  kelm_warnings(${target})
  add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELM_TEST_BIN=$<TARGET_FILE_DIR:${target}>"
    TIMEOUT 900)
endfunction()

# The upgrade scripts a program carries (the company upgrade reads them from its resources).
# Compiles every schema/upgrade/UPD_*.sql into the target's resources as ":/upd/UPD_<digits>".
# With no scripts yet the target gets an empty resource file.
function(kelm_upgrade_scripts target)
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/schema/upgrade/UPD_*.sql)
  list(SORT scripts)
  set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/upd\">\n")
  foreach(script IN LISTS scripts)
    get_filename_component(alias ${script} NAME_WE)
    string(APPEND qrc "  <file alias=\"${alias}\">${script}</file>\n")
  endforeach()
  string(APPEND qrc "</qresource>\n</RCC>\n")
  set(qrc_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_upgrade_scripts.qrc)
  file(CONFIGURE OUTPUT ${qrc_file} CONTENT "${qrc}")
  target_sources(${target} PRIVATE ${qrc_file})
endfunction()
