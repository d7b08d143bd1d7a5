# The generic window bases (list, record editor, choice and statement windows) are
# compiled into every library that derives windows from them; no library imports them
# from another. Their classes carry hidden visibility (see qzbazy.h), so each library
# binds to its own copy and a program linking several of them sees no clashing symbols.
set(KELM_WINDOW_BASES_DIR ${CMAKE_CURRENT_LIST_DIR})

function(kelm_add_window_bases target)
  file(GLOB _bases_sources CONFIGURE_DEPENDS
    ${KELM_WINDOW_BASES_DIR}/*.cpp ${KELM_WINDOW_BASES_DIR}/*.h)
  target_sources(${target} PRIVATE ${_bases_sources})
  target_include_directories(${target} PRIVATE ${KELM_WINDOW_BASES_DIR})
endfunction()
