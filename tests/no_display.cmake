# Starts the real program where no display can be reached and expects the
# two-language message and exit status 1, not Qt's abort; and checks that an
# explicit platform without a display (offscreen) is still let through.
#   cmake -DPROGRAM=... -DWORK_DIR=... -P no_display.cmake

# A runtime directory with no compositor socket in it, whatever the host has;
# 0700, as the program accepts only a private one.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/runtime)
file(CHMOD ${WORK_DIR}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} ${WORK_DIR}/runtime)
foreach(variable DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XDG_SESSION_TYPE)
    unset(ENV{${variable}})
endforeach()

set(failures 0)

# case NAME  VARIABLE=VALUE...  EXPECT_IN_MESSAGE
function(refused name assignments missing)
    set(command ${CMAKE_COMMAND} -E env ${assignments} ${PROGRAM})
    if(assignments STREQUAL "")
        set(command ${PROGRAM})
    endif()
    execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err TIMEOUT 20)
    set(problems "")
    if(NOT status STREQUAL "1")
        string(APPEND problems " exit status '${status}', not 1;")
    endif()
    if(NOT err MATCHES "evaluacion-historia: no hay ninguna pantalla gráfica[^\n]*${missing}")
        string(APPEND problems " no Spanish message naming ${missing};")
    endif()
    if(NOT err MATCHES "evaluacion-historia: no graphical display[^\n]*${missing}")
        string(APPEND problems " no English message naming ${missing};")
    endif()
    if(err MATCHES "qt\\.qpa|Aborted|core dumped" OR NOT out STREQUAL "")
        string(APPEND problems " Qt's own failure or stray output;")
    endif()
    if(problems)
        message(SEND_ERROR "${name}:${problems}\nstdout: ${out}\nstderr: ${err}")
    else()
        message(STATUS "${name}: refused as expected")
    endif()
endfunction()

refused("no display variables" "" "DISPLAY")
refused("xcb with a display that does not exist" "QT_QPA_PLATFORM=xcb;DISPLAY=:64999"
        ":64999")
refused("wayland with no compositor" "QT_QPA_PLATFORM=wayland;WAYLAND_DISPLAY=wayland-9"
        "wayland-9")
refused("empty QT_QPA_PLATFORM is Qt's default" "QT_QPA_PLATFORM=" "WAYLAND_DISPLAY")

# offscreen needs no display: the program must get as far as its modal
# instructions box and wait there until the timeout ends it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM}
                RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 3)
if(NOT status MATCHES "timeout" OR err MATCHES "pantalla gráfica")
    message(SEND_ERROR "offscreen was not let through: status '${status}'\nstderr: ${err}")
else()
    message(STATUS "offscreen: still running after 3 s, as expected")
endif()
