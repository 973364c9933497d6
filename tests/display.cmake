# The check that runs before the window, and the real program started with no
# display at all.
eval_add_test(tst_display_check SOURCES tst_display_check.cpp LIBS display_check)
add_test(NAME no_display
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:evaluacion-historia>
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/no_display
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/no_display.cmake)
