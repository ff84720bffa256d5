# The texts of computed quantities and the writer of the recipe reports: no
# toolkit, linked by Tavrolix and by their own tests, also in the sanitizer run.
add_library(reporttext STATIC
    ${CMAKE_CURRENT_LIST_DIR}/QuantityText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuantityText.h
    ${CMAKE_CURRENT_LIST_DIR}/HtmlReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlReport.h)
target_include_directories(reporttext PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_features(reporttext PUBLIC cxx_std_17)
target_link_libraries(reporttext PUBLIC cnumbers)
