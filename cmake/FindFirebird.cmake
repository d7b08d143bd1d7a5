# The engine's C++ interface headers (firebird/Interface.h and the ibase.h beside its
# folder), as the imported target Firebird::Headers. The client library itself is not
# linked: the data layer loads it at run time (platform/fb/client.h).
#
#   FIREBIRD_ROOT          an engine's own tree to search first (its include/ folder)
#   Firebird_INCLUDE_DIR   the folder holding firebird/Interface.h and ibase.h

find_path(Firebird_INCLUDE_DIR
  NAMES firebird/Interface.h ibase.h
  HINTS ${FIREBIRD_ROOT} ENV FIREBIRD_ROOT
  PATH_SUFFIXES include)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Firebird REQUIRED_VARS Firebird_INCLUDE_DIR)

if(Firebird_FOUND AND NOT TARGET Firebird::Headers)
  add_library(Firebird::Headers INTERFACE IMPORTED)
  set_target_properties(Firebird::Headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Firebird_INCLUDE_DIR}")
endif()
mark_as_advanced(Firebird_INCLUDE_DIR)
