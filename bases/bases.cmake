# The generic window bases (list, record editor, choice and statement windows) are
# compiled into every library that derives windows from them; no library imports them
# from another. Their classes carry hidden visibility (see qzbazy.h), so each library
# binds to its own copy and a program linking several of them sees no clashing symbols.

function(kelm_add_window_bases target)
  file(GLOB _bases_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/*.cpp ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/*.h)
  target_sources(${target} PRIVATE ${_bases_sources})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
endfunction()
