# The record manager library libisam.so, over SQLite. Only its 40 entries are
# exported: our own code is built with hidden visibility and the static byte
# string layer linked into it is kept local.

find_package(SQLite3 REQUIRED)

add_library(isam SHARED isam.c isam_def.c isam_store.c)
set_target_properties(isam PROPERTIES
    OUTPUT_NAME isam
    C_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${TAVROLIX_DIST_DIR})
target_include_directories(isam PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(isam PRIVATE bstr SQLite::SQLite3)
target_link_options(isam PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
