# cmake -DBUILD=DIR -DGAME=DIR -DOUT=DIR -P EditedHeaders.cmake
#
# Installs the SDK from the build in BUILD, and makes a copy of it in which Engine::TextStyle has one field more. Builds
# the game project GAME against each, and opens a scene of the game's in each SDK's app: the app must run the game
# built against its own headers, and refuse the other with one line, before any of its code runs.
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

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/own)
file(COPY ${OUT}/own/ DESTINATION ${OUT}/edited)
set(text ${OUT}/edited/include/tideshell/engine/ui/Text.h)
file(READ ${text} header)
string(REPLACE "    bool Bold = false;\n" "    bool Bold = false;\n    bool Outline = false;\n" edited "${header}")
if(edited STREQUAL header)
    message(FATAL_ERROR "${text} has no field Bold to add a field after: choose another edit.")
endif()
file(WRITE ${text} "${edited}")

file(WRITE ${OUT}/scene.json [[{"objects": [{"components": [{"type": "DozaRovi.Styled"}]}]}]])
file(WRITE ${OUT}/quit.script "wait 2\nquit\n")
foreach(sdk IN ITEMS own edited)
    set(build ${OUT}/${sdk}_game)
    run(${CMAKE_COMMAND} -S ${GAME} -B ${build} -G Ninja -DCMAKE_PREFIX_PATH=${OUT}/${sdk} -DCMAKE_BUILD_TYPE=Release
        ${launcher})
    run(${CMAKE_COMMAND} --build ${build})

    set(content ${OUT}/${sdk}_content)
    file(MAKE_DIRECTORY ${content}/FishPackage/Assets/GameRes/Game)
    file(COPY_FILE ${build}/styled_game.bytes ${content}/FishPackage/Assets/GameRes/Game/game_data.bytes)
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
string(REGEX MATCHALL "[^\n]*${refusal}[^\n]*" refusals "${log_edited}")
list(LENGTH refusals count)
if(result_edited EQUAL 0 OR NOT count EQUAL 1 OR log_edited MATCHES "Styled game")
    message(FATAL_ERROR "The game built against edited headers was not refused with one line (${result_edited}):\n"
        "${log_edited}")
endif()
