# Warnings for our own code only; third-party headers come in as SYSTEM.
function(kelm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# The production libraries are kept free of warnings: a warning there fails the build (tests and
# benchmarks only warn). -DKELM_WERROR=OFF lets a newer compiler's new warnings through.
option(KELM_WERROR "Treat warnings in the production libraries as errors" ON)

# A shared library of the suite. Its headers are included by their path from INCLUDE_ROOT (the
# repository, or platform/ for the platform layers): "corelib/cdane.h", <fb/query.h>. The only
# PUBLIC include folder is one of the library's own in the build tree, include/<target>, holding
# a link named by that path to the library's source folder; the repository itself is on no
# include path. So a file reaches the headers of its own library and of the libraries it links,
# and an include across the layers fails to compile (testing/layers checks it).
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
  kelm_include_folder(${target} ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default INSTALL_RPATH "$ORIGIN")
  kelm_warnings(${target})
  if(KELM_WERROR AND NOT ARG_STATIC)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(NOT ARG_NO_INSTALL)
    if(NOT ARG_INSTALL_DIR)
      set(ARG_INSTALL_DIR lib)
    endif()
    install(TARGETS ${target} LIBRARY DESTINATION ${ARG_INSTALL_DIR})
  endif()
endfunction()

# A part of a library: one of its folders compiled on its own as an object library, whose
# objects the library is then made of (kelm_library's SOURCES $<TARGET_OBJECTS:part>). A part
# reaches the headers of its own folder, of the parts it stands on (PARTS) and of the libraries
# it links (LIBS), nothing else, so the layers between a library's folders hold as those
# between libraries do (testing/layers checks them too).
function(kelm_library_part target)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;PARTS;LIBS" ${ARGN})
  add_library(${target} OBJECT ${ARG_SOURCES})
  kelm_include_folder(${target} ${ARG_FOLDER} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PARTS} ${ARG_LIBS})
  # Compiled as the shared library's own sources are; kelm_finish_targets treats it as one.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON KELM_PART ON)
  kelm_warnings(${target})
  if(KELM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Makes `folder` reachable as "<its path from root>/..." to `target` and what links it.
function(kelm_include_folder target folder root)
  file(RELATIVE_PATH name ${root} ${folder})
  set(include_dir ${CMAKE_BINARY_DIR}/include/${target})
  set(link ${include_dir}/${name})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} target_folder)
  endif()
  if(NOT target_folder STREQUAL folder)
    file(REMOVE ${link})
    file(CREATE_LINK ${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${include_dir})
endfunction()

# A program of an installation: into bin/, its libraries found in ../lib.
function(kelm_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION bin)
endfunction()

# How many CTest entries each long test binary is cut into (GoogleTest's own sharding: entry i
# of n runs every n-th test), so that `ctest --parallel` spreads one binary over the cores and
# no single binary is the critical path. Each entry builds the binary's database templates
# for itself (a few seconds of processor time), so an entry should run well above that.
# Binaries not named run as one entry.
set(KELM_TEST_SHARDS
  ledger_tests=12 vatbook_tests=4 stockroom_tests=3 corelib_tests=3 administrator_tests=3
  schemaupdate_tests=3 jv_tests=3 xq_tests=2)

# Tests long enough to set the length of whichever shard they fall in, each run as an entry of
# its own (<binary>_<suite>.<test>); the binary's shards run the rest. Every test still runs once.
set(KELM_TEST_ALONE
  schemaupdate_tests=PrzerwanaAktualizacja.EveryStepCompletesWhenRunAgain
  ledger_tests=DosPrzerwanie.AnImportKilledHalfWayLeavesNothing)

# Tests of folder rights, which do not bind the superuser: they run in an entry of their own
# (<binary>_unprivileged) through testing/scripts/unprivileged.sh, which as root runs them as
# nobody; the binary's other entries leave them out. A pattern per entry, GoogleTest's syntax.
set(KELM_TEST_UNPRIVILEGED
  corelib_tests=Log.ReadOnlyInstallFolder
  fb_tests=Services.ReadOnlyFolderRefusesTheBackup/*)

# The seconds each binary's shards took together in a whole run (scripts/test.sh on two cores,
# README's CI table), and each entry of a test run alone under its own name. CTest starts the
# entries of the highest cost first; a shard's cost is its binary's seconds over its shards, so
# the longest entries start at once and the short ones fill the cores at the end, wherever they
# stand in the tree. Binaries not named cost 1; a test run alone and not named costs a shard's.
# Entries whose cost fell far below their time started last and set the run's end (a binary
# of 148 s costed 16 began 453 s into a 578 s run): restate the table when a binary's time
# changes much.
set(KELM_TEST_SECONDS
  ledger_tests=300 jv_tests=420 administrator_tests=160 stockroom_tests=156 schemaupdate_tests=153
  vatbook_tests=143 corelib_tests=115 printouts_tests=95 xq_tests=117 dictionaries_tests=52
  printouts_ledger_tests=29 fb_tests=27 statements_tests=22 transfers_tests=19
  counterparties_tests=14 ui_tests=4
  schemaupdate_tests_PrzerwanaAktualizacja.EveryStepCompletesWhenRunAgain=128
  ledger_tests_DosPrzerwanie.AnImportKilledHalfWayLeavesNothing=110)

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
  set_property(GLOBAL APPEND PROPERTY KELM_TESTS ${target})
  set(shards 1)
  foreach(entry IN LISTS KELM_TEST_SHARDS)
    if(entry MATCHES "^${target}=([0-9]+)$")
      set(shards ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(cost 1)
  set(seconds "")
  foreach(entry IN LISTS KELM_TEST_SECONDS)
    if(entry MATCHES "^${target}=([0-9]+)$")
      math(EXPR cost "${CMAKE_MATCH_1} / ${shards}")
    elseif(entry MATCHES "^${target}_([^=]+)=([0-9]+)$")
      list(APPEND seconds "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(environment "QT_QPA_PLATFORM=offscreen;KELM_TEST_BIN=$<TARGET_FILE_DIR:${target}>")
  set(alone "")
  foreach(entry IN LISTS KELM_TEST_ALONE)
    if(entry MATCHES "^${target}=(.+)$")
      list(APPEND alone ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(unprivileged "")
  foreach(entry IN LISTS KELM_TEST_UNPRIVILEGED)
    if(entry MATCHES "^${target}=(.+)$")
      list(APPEND unprivileged ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(rest "")
  if(alone OR unprivileged)
    set(excluded ${alone} ${unprivileged})
    list(JOIN excluded ":" excluded)
    set(rest "--gtest_filter=-${excluded}")
  endif()
  if(unprivileged)
    list(JOIN unprivileged ":" names)
    add_test(NAME ${target}_unprivileged
      COMMAND bash ${PROJECT_SOURCE_DIR}/testing/scripts/unprivileged.sh $<TARGET_FILE:${target}>
              --gtest_color=no --gtest_filter=${names})
    set_tests_properties(${target}_unprivileged PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  endif()
  if(alone)
    foreach(name IN LISTS alone)
      set(own ${cost})
      foreach(entry IN LISTS seconds)
        string(FIND "${entry}" "${name}=" at)
        if(at EQUAL 0)
          string(LENGTH "${name}=" skip)
          string(SUBSTRING "${entry}" ${skip} -1 own)
        endif()
      endforeach()
      add_test(NAME ${target}_${name} COMMAND ${target} --gtest_color=no --gtest_filter=${name})
      set_tests_properties(${target}_${name} PROPERTIES ENVIRONMENT "${environment}" COST ${own} TIMEOUT 1500)
    endforeach()
  endif()
  if(shards EQUAL 1)
    add_test(NAME ${target} COMMAND ${target} --gtest_color=no ${rest})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}" COST ${cost} TIMEOUT 1500)
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    set(name ${target}_${n}of${shards})
    add_test(NAME ${name} COMMAND ${target} --gtest_color=no ${rest})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
      COST ${cost} TIMEOUT 1500)
  endforeach()
endfunction()

# The picture programs: every test binary whose sources hold pictures (KELM_PICTURE, see
# testing/pictures.h) gets a twin <library>_obrazy built from the same sources with
# KELM_PICTURES and the picture main. They are built only when asked for (scripts/pictures.sh)
# and never registered with CTest. Called once, after every target is defined, so that the
# twin takes what the test binary was given after kelm_test (resources, include folders).
function(kelm_picture_programs)
  if(NOT BUILD_TESTING)
    return()
  endif()
  get_property(tests GLOBAL PROPERTY KELM_TESTS)
  foreach(test IN LISTS tests)
    get_target_property(dir ${test} SOURCE_DIR)
    get_target_property(sources ${test} SOURCES)
    set(twin_sources)
    set(pictures OFF)
    foreach(src IN LISTS sources)
      if(NOT IS_ABSOLUTE "${src}" AND NOT src MATCHES "^\\$<")
        set(src ${dir}/${src})
      endif()
      if(src STREQUAL "${PROJECT_SOURCE_DIR}/testing/test_main.cpp")
        set(src ${PROJECT_SOURCE_DIR}/testing/pictures/main.cpp)
      elseif(src MATCHES "\\.cpp$" AND EXISTS "${src}")
        file(STRINGS "${src}" marks REGEX "^KELM_PICTURE\\(")
        if(marks)
          set(pictures ON)
        endif()
      endif()
      list(APPEND twin_sources ${src})
    endforeach()
    if(NOT pictures)
      continue()
    endif()
    string(REGEX REPLACE "_tests$" "_obrazy" twin ${test})
    add_executable(${twin} EXCLUDE_FROM_ALL ${twin_sources})
    foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      get_target_property(value ${test} ${property})
      if(value)
        set_property(TARGET ${twin} PROPERTY ${property} "${value}")
      endif()
    endforeach()
    target_compile_definitions(${twin} PRIVATE KELM_PICTURES)
    get_target_property(deps ${test} MANUALLY_ADDED_DEPENDENCIES)
    if(deps)
      add_dependencies(${twin} ${deps})
    endif()
    set_property(GLOBAL APPEND PROPERTY KELM_PICTURE_PROGRAMS ${twin})
  endforeach()
  get_property(programs GLOBAL PROPERTY KELM_PICTURE_PROGRAMS)
  add_custom_target(pictures_programs DEPENDS ${programs})
endfunction()

# Writes a resource file `qrc_file` that holds the SQL `scripts` under "<prefix>/<name>", each
# named by its file name without the extension, in name order.
function(kelm_scripts_qrc qrc_file prefix scripts)
  list(SORT scripts)
  set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"${prefix}\">\n")
  foreach(script IN LISTS scripts)
    get_filename_component(alias ${script} NAME_WE)
    string(APPEND qrc "  <file alias=\"${alias}\">${script}</file>\n")
  endforeach()
  string(APPEND qrc "</qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${qrc_file} CONTENT "${qrc}")
endfunction()

# The upgrade scripts a program carries (the company upgrade reads them from its resources).
# Compiles every schema/upgrade/UPD_*.sql into resources as ":/upd/UPD_<digits>", once for the
# whole build: each target that carries them links the same compiled resource objects.
# With no scripts yet the targets get an empty resource file.
function(kelm_upgrade_scripts target)
  if(NOT TARGET kelm_upgrade_scripts)
    file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/schema/upgrade/UPD_*.sql)
    set(qrc_file ${CMAKE_BINARY_DIR}/upgrade_scripts.qrc)
    kelm_scripts_qrc(${qrc_file} /upd "${scripts}")
    add_library(kelm_upgrade_scripts OBJECT ${qrc_file})
    set_target_properties(kelm_upgrade_scripts PROPERTIES AUTORCC ON AUTOMOC OFF AUTOUIC OFF)
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:kelm_upgrade_scripts>)
  add_dependencies(${target} kelm_upgrade_scripts)
endfunction()
