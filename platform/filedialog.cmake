add_library(filedialog STATIC FileDialog.cpp)
target_include_directories(filedialog PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(filedialog PUBLIC ${wxWidgets_LIBRARIES})
