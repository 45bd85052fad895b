find_program(FFMPEG ffmpeg REQUIRED)

# tideshell_make_clip(OUTPUT [FROM file] argument...)
#
# Has the ffmpeg command make OUTPUT at build time: from another file, or from the inputs among the arguments.
function(tideshell_make_clip output)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" FROM "")
    if(arg_FROM)
        set(input -i ${arg_FROM})
    endif()
    cmake_path(GET output PARENT_PATH folder)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${FFMPEG} -nostdin -v error -y ${input} "${arg_UNPARSED_ARGUMENTS}" ${output}
        DEPENDS ${arg_FROM} COMMAND_EXPAND_LISTS VERBATIM)
endfunction()
