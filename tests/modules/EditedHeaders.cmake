# cmake -DBUILD=DIR -DGAME=DIR -DOUT=DIR -P EditedHeaders.cmake
#
# Installs the SDK from the build in BUILD, and makes copies of it with one header edited: one of engine/, in which
# Engine::TextStyle has one field more, and one of shell/, in which GameLogger::Info writes a warning. Builds the game
# project GAME against each, and opens a scene of the game's in the first SDK's app: the app must run the game built
# against its own headers, and refuse the others with one line, before any of their code runs.
#
# Then builds the game against the SDK with the edited engine/ header where the compiler finds it before the SDK's:
# beside the game's source, which a quoted include searches first, and in the include folder of an INTERFACE library
# that the game links. Each build must fail, with a line that names the header and where it was read.
file(REMOVE_RECURSE ${OUT})
find_program(ccache ccache)
set(launcher)
if(ccache)
    set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${ccache})
endif()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

# edit(FILE FROM TO): replaces FROM in FILE by TO.
function(edit file from to)
    file(READ ${file} header)
    string(REPLACE "${from}" "${to}" edited "${header}")
    if(edited STREQUAL header)
        message(FATAL_ERROR "${file} has no \"${from}\" to edit: choose another edit.")
    endif()
    file(WRITE ${file} "${edited}")
endfunction()

# build(SDK NAME SOURCE [option...]): configures and builds the game in SOURCE against the SDK in OUT/SDK, in
# OUT/NAME_game, and sets built and build_log.
function(build sdk name source)
    set(folder ${OUT}/${name}_game)
    run(${CMAKE_COMMAND} -S ${source} -B ${folder} -G Ninja -DCMAKE_PREFIX_PATH=${OUT}/${sdk}
        -DCMAKE_BUILD_TYPE=Release ${launcher} ${ARGN})
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${folder} RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    set(built ${result} PARENT_SCOPE)
    set(build_log "${output}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/own)
set(headers include/tideshell)
foreach(sdk IN ITEMS engine shell)
    file(COPY ${OUT}/own/ DESTINATION ${OUT}/${sdk})
endforeach()
edit(${OUT}/engine/${headers}/engine/ui/Text.h "    bool Bold = false;\n" "    bool Bold = false;\n    bool Outline = false;\n")
edit(${OUT}/shell/${headers}/shell/core/GameLogger.h
    "static void Info(const std::string& message) { Engine::Log::Info(message); }"
    "static void Info(const std::string& message) { LogWarning(message); }")

file(WRITE ${OUT}/scene.json [[{"objects": [{"components": [{"type": "DozaRovi.Styled"}]}]}]])
file(WRITE ${OUT}/quit.script "wait 2\nquit\n")
foreach(sdk IN ITEMS own engine shell)
    build(${sdk} ${sdk} ${GAME})
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "The game did not build against the ${sdk} SDK (${built}):\n${build_log}")
    endif()

    set(content ${OUT}/${sdk}_content)
    file(MAKE_DIRECTORY ${content}/FishPackage/Assets/GameRes/Game)
    file(COPY_FILE ${OUT}/${sdk}_game/styled_game.bytes ${content}/FishPackage/Assets/GameRes/Game/game_data.bytes)
    file(WRITE ${content}/RawPackage/readme.txt "")
    file(WRITE ${OUT}/${sdk}_settings.json "{\"content\": {\"folder\": \"${content}\"}}")
    execute_process(
        COMMAND ${OUT}/own/bin/tideshell --headless --data ${OUT}/${sdk}_data --settings ${OUT}/${sdk}_settings.json
                --script ${OUT}/quit.script --scene ${OUT}/scene.json
        RESULT_VARIABLE result_${sdk} OUTPUT_VARIABLE log_${sdk} ERROR_VARIABLE log_${sdk})
endforeach()

if(NOT result_own EQUAL 0 OR NOT log_own MATCHES "Styled game awake at size 24" OR log_own MATCHES "error: ")
    message(FATAL_ERROR "The game built against the app's own headers did not run (${result_own}):\n${log_own}")
endif()
set(refusal "it was built against other headers than this app's: rebuild it against this app's SDK")
foreach(sdk IN ITEMS engine shell)
    string(REGEX MATCHALL "[^\n]*${refusal}[^\n]*" refusals "${log_${sdk}}")
    list(LENGTH refusals count)
    if(result_${sdk} EQUAL 0 OR NOT count EQUAL 1 OR log_${sdk} MATCHES "Styled game")
        message(FATAL_ERROR "The game built against an edited ${sdk}/ header was not refused with one line "
            "(${result_${sdk}}):\n${log_${sdk}}")
    endif()
endforeach()

set(edited ${OUT}/engine/${headers}/engine/ui/Text.h)
file(COPY ${GAME}/ DESTINATION ${OUT}/beside)
foreach(folder IN ITEMS beside interface)
    file(COPY ${edited} DESTINATION ${OUT}/${folder}/engine/ui)
endforeach()
build(own beside ${OUT}/beside)
set(beside "${build_log}")
build(own interface ${GAME} -DSTYLED_HEADERS=${OUT}/interface)
set(interface "${build_log}")
foreach(folder IN ITEMS beside interface)
    set(line "error: the compiler read engine/ui/Text.h from ${OUT}/${folder}/engine/ui/Text.h, not from the SDK")
    string(FIND "${${folder}}" "${line}" at)
    if(at EQUAL -1 OR EXISTS ${OUT}/${folder}_game/styled_game.bytes)
        message(FATAL_ERROR "The game that finds an edited engine/ui/Text.h ${folder} its source was built:\n"
            "${${folder}}")
    endif()
endforeach()
