# Precompiled headers: Qt and the standard library take most of every translation unit's
# compile time, so three headers are precompiled once each and reused by every target of
# their kind: Qt Core for the targets without widgets, Qt Widgets for the libraries and
# programs, and Qt Widgets with GoogleTest for the test binaries.
#
# GCC takes a precompiled header only when every macro defined at its making is defined the
# same way at its use (extra macros are fine) and the code model (-fPIC) is the same. So each
# header is made by a target of its own that links nothing but what defines the macros its
# users all share; a target whose flags do not fit simply compiles the header text (the
# build stays right, only slower: -Winvalid-pch says so).
#
# -DKELM_PRECOMPILED_HEADERS=OFF builds without them, to check that every file includes what
# it uses.

option(KELM_PRECOMPILED_HEADERS "Precompile the Qt and GoogleTest headers" ON)

set(KELM_PCH_CORE
  <algorithm> <functional> <memory> <optional> <stdexcept> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
  <QObject> <QPointer> <QRegularExpression> <QString> <QStringList> <QVariant>)
set(KELM_PCH_WIDGETS ${KELM_PCH_CORE}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMdiSubWindow> <QMenu>
  <QPainter> <QPlainTextEdit> <QPushButton> <QRadioButton> <QTabWidget> <QTimer>
  <QToolButton> <QVBoxLayout> <QWidget>)
set(KELM_PCH_TESTS ${KELM_PCH_WIDGETS} <gtest/gtest.h>)

# Whether `target` reaches `wanted` through its link libraries.
function(_kelm_links target wanted out)
  set(seen ${target})
  set(queue ${target})
  set(found OFF)
  while(queue)
    list(POP_FRONT queue t)
    if(t STREQUAL wanted)
      set(found ON)
      break()
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(alias ${t} ALIASED_TARGET)
    if(alias)
      set(t ${alias})
    endif()
    set(libs)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(l ${t} LINK_LIBRARIES)
      if(l)
        list(APPEND libs ${l})
      endif()
    endif()
    get_target_property(l ${t} INTERFACE_LINK_LIBRARIES)
    if(l)
      list(APPEND libs ${l})
    endif()
    foreach(lib IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib MATCHES "^\\$<" OR lib IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${lib})
      list(APPEND queue ${lib})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_kelm_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _kelm_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The header-making target of one kind: an object library of one empty source.
function(_kelm_pch_donor name headers)
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own translation unit.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# AUTOMOC gathers the moc code of a target's headers in one generated source; a target whose
# classes are all moc'ed into .moc files its sources include (the tests, the benchmarks, the
# programs) gets that source empty, and compiling it with the precompiled header only reads the
# header: 1.4 s of processor time for each of 82 such targets. moc looks at the headers among
# the sources and at those beside a source under its name; when none of them declares a
# metaobject, the generated source is compiled without the header. Were one missed, the source
# would still compile, only reading its Qt headers itself.
function(_kelm_moc_header_free target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(srcdir ${target} SOURCE_DIR)
  get_target_property(bindir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  set(headers)
  foreach(src IN LISTS sources)
    if(src MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${srcdir})
    if(path MATCHES "\\.(h|hh|hpp|hxx)$")
      list(APPEND headers ${path})
    elseif(path MATCHES "\\.(cpp|cc|cxx)$")
      string(REGEX REPLACE "\\.[a-z]+$" "" stem ${path})
      foreach(ext .h .hh .hpp .hxx _p.h)
        if(EXISTS ${stem}${ext})
          list(APPEND headers ${stem}${ext})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  foreach(h IN LISTS headers)
    if(EXISTS ${h})
      file(STRINGS ${h} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(found)
        return()
      endif()
    endif()
  endforeach()
  set_source_files_properties(${bindir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Called once, after every target is defined. Test code (whatever links GoogleTest) is
# compiled without optimisation: it is half of the build, its run time is spent in the
# libraries and the engine, and unoptimised it compiles in about half the time.
function(kelm_finish_targets)
  _kelm_targets_in(${PROJECT_SOURCE_DIR} targets)
  if(KELM_PRECOMPILED_HEADERS)
    _kelm_pch_donor(kelm_pch_core "${KELM_PCH_CORE}" Qt6::Core)
    _kelm_pch_donor(kelm_pch_widgets "${KELM_PCH_WIDGETS}" Qt6::Widgets)
    if(BUILD_TESTING)
      _kelm_pch_donor(kelm_pch_tests "${KELM_PCH_TESTS}" Qt6::Widgets GTest::gtest)
      target_compile_options(kelm_pch_tests PRIVATE -O0)
    endif()
  endif()
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(part ${t} KELM_PART)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY)$" AND NOT part)
      continue()
    endif()
    kelm_unity(${t})
    kelm_moc(${t})
    _kelm_links(${t} GTest::gtest gtest)
    if(gtest)
      target_compile_options(${t} PRIVATE -O0)
    endif()
    if(NOT KELM_PRECOMPILED_HEADERS)
      continue()
    endif()
    _kelm_links(${t} Qt6::Core core)
    if(NOT core)
      continue()
    endif()
    _kelm_links(${t} Qt6::Widgets widgets)
    _kelm_moc_header_free(${t})
    if(widgets AND gtest AND BUILD_TESTING)
      target_precompile_headers(${t} REUSE_FROM kelm_pch_tests)
    elseif(widgets AND NOT gtest)
      target_precompile_headers(${t} REUSE_FROM kelm_pch_widgets)
    elseif(NOT gtest)
      target_precompile_headers(${t} REUSE_FROM kelm_pch_core)
    endif()
  endforeach()
endfunction()
