# The record manager library libtrm.so, over SQLite. Only its 40 entries are
# exported: our own code is built with hidden visibility and the static byte
# string layer linked into it is kept local.

find_package(SQLite3 REQUIRED)

add_library(trm SHARED trm.c trm_def.c trm_store.c)
set_target_properties(trm PROPERTIES
    OUTPUT_NAME trm
    C_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${TAVROLIX_DIST_DIR})
target_include_directories(trm PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(trm PRIVATE bstr SQLite::SQLite3)
target_link_options(trm PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
