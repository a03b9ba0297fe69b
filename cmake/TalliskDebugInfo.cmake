# The programs a user runs (and an install copies) carry no debug information: after each link it
# moves to .debug/<program>.debug beside the program, which keeps a link to it, so a debugger
# still finds it there while the program itself stays the size of its code. Folders are not
# programs: an install leaves .debug/ behind.
find_program(TALLISK_OBJCOPY NAMES objcopy)
if(NOT TALLISK_OBJCOPY)
    message(FATAL_ERROR "objcopy is missing: install binutils")
endif()

function(tallisk_debug_beside target)
    set(folder $<TARGET_FILE_DIR:${target}>/.debug)
    set(debug ${folder}/$<TARGET_FILE_NAME:${target}>.debug)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${TALLISK_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
        COMMAND ${TALLISK_OBJCOPY} --strip-debug --add-gnu-debuglink=${debug}
            $<TARGET_FILE:${target}>
        VERBATIM)
endfunction()
