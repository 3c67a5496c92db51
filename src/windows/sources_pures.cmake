# The pure files of the windows' folder (no Qt): the axis ticks, the calibration line's fit, the
# CSV records, their encoding and their reading back. Included by this folder's build and by the
# Windows test program's, which compiles them with MinGW-w64.
add_library(melvorin_windows_pur STATIC
    ${CMAKE_CURRENT_LIST_DIR}/export_csv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graduations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lecture_csv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_de_code.cpp
    ${CMAKE_CURRENT_LIST_DIR}/regression.cpp
)
target_include_directories(melvorin_windows_pur PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(melvorin_windows_pur PUBLIC melvorin_analyse melvorin_common
    PRIVATE melvorin_options)
set_target_properties(melvorin_windows_pur PROPERTIES AUTOMOC OFF)
