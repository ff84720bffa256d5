# The program Tavrolix: everything but main() in a static library that the
# tests link as well, and the executable in the program folder.
add_library(tavrolix_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/MainApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogLayouts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndOnSignals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameStartup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameLookups.cpp)
target_include_directories(tavrolix_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The brewing formulas, the calculation commands with their result lines, the
# ingredient lists and the recipe files.
target_sources(tavrolix_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameFormulas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameCalcola.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameRecipeFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecipeRecords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextRecipe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IngredientLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultLines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveRecord.cpp)
# The reports, printing, the page viewer, help and the start of Dedez.
target_sources(tavrolix_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameReports.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFramePrint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameHelp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportPrinting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlPage.cpp)
# The main window's commands that open the recipe dialogs (dialogs/).
target_sources(tavrolix_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameEditors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameConfronta.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameCarbonation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFrameGrist.cpp)
target_link_libraries(tavrolix_core PUBLIC brewformulas reporttext filedialog numbertext toolkitlanguage)
# The global Isam comes with the library (an object library, always linked),
# so the tests build over the same binding object as the program.
target_link_libraries(tavrolix_core PUBLIC isam_global isam_binding recordtext ${wxWidgets_LIBRARIES}
                      PRIVATE tavrolix_icon)

add_executable(Tavrolix ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(Tavrolix PRIVATE tavrolix_core)
# libisam.so is loaded by name at run time from the program's own folder.
set_target_properties(Tavrolix PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TAVROLIX_DIST_DIR}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN"
    BUILD_RPATH "$ORIGIN")
add_dependencies(Tavrolix isam)
