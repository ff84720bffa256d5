# Dynamic loading and file version information, linked into the binding.
add_library(dynload STATIC dynload.c)
set_target_properties(dynload PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(dynload PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(dynload PUBLIC ${CMAKE_DL_LIBS})
