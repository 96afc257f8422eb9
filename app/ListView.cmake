# The colour list view of the main window and the Open and Save As commands; included by
# app/CMakeLists.txt after the tintorel_app target.
set(TINTOREL_LISTVIEW_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ColourListDelegate.h ${CMAKE_CURRENT_LIST_DIR}/ColourListDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColourListView.h ${CMAKE_CURRENT_LIST_DIR}/ColourListView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListCommands.h ${CMAKE_CURRENT_LIST_DIR}/ListCommands.cpp
)
target_sources(tintorel_app PRIVATE ${TINTOREL_LISTVIEW_SOURCES})
