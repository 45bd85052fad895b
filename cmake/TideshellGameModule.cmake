# tideshell_add_game_module(TARGET source...)
#
# Builds game logic as a module for the loader. Ship $<TARGET_FILE:TARGET> as Assets/GameRes/Game/game_data.bytes.
function(tideshell_add_game_module target)
    add_library(${target} MODULE ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/module/Entry.cpp)
    set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX .bytes SKIP_BUILD_RPATH ON)
    target_compile_definitions(${target} PRIVATE ENGINE_GAME_MODULE)
    # Unique symbols would make a module that is loaded later share the statics of the first.
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
    target_link_options(${target} PRIVATE LINKER:--no-undefined LINKER:--as-needed)
    target_link_libraries(${target} PRIVATE libtideshell)
endfunction()
