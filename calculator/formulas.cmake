# The brewing arithmetic and the grist chart's geometry: no toolkit, linked by
# Tavrolix and by the formula tests.
add_library(brewformulas STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BrewFormulas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BrewFormulas.h
    ${CMAKE_CURRENT_LIST_DIR}/GristChart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GristChart.h)
target_include_directories(brewformulas PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_features(brewformulas PUBLIC cxx_std_17)
# The results are rounded to float at fixed points and their last digits matter:
# keep the compiler from fusing multiplies and adds, which would round differently.
target_compile_options(brewformulas PRIVATE -ffp-contract=off)
set_target_properties(brewformulas PROPERTIES POSITION_INDEPENDENT_CODE ON)
