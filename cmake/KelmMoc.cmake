# AUTOMOC runs moc with every include folder of the target, the compiler's own among them, and
# moc then reads the C++ library under each header it is given: 2–3 s of processor time a
# header. The targets' moc goes through a small script that leaves the compiler's own folders
# out; Qt's stay, and the generated code is the same.

get_target_property(KELM_MOC_REAL Qt6::moc LOCATION)
set(KELM_MOC_DROPPED)
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  if(KELM_MOC_DROPPED)
    string(APPEND KELM_MOC_DROPPED "|")
  endif()
  string(APPEND KELM_MOC_DROPPED "\"-I${dir}\"")
endforeach()
set(KELM_MOC ${CMAKE_BINARY_DIR}/kelm-moc)
if(KELM_MOC_DROPPED)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/kelm-moc.sh.in ${KELM_MOC}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE @ONLY)
endif()

function(kelm_moc target)
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc AND KELM_MOC_DROPPED)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${KELM_MOC})
  endif()
endfunction()
