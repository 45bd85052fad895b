# tideshell_add_game_module(TARGET source...)
#
# Builds game logic as a module for the loader, against Tideshell::tideshell, into $<TARGET_FILE:TARGET>. Ship it as
# the fish package's Assets/GameRes/Game/game_data.bytes: tidepack --module puts it there.
function(tideshell_add_game_module target)
    # The module's side of the entry point lies beside this file once installed, and in src/module in the source tree.
    set(entry ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ModuleEntry.cpp)
    if(NOT EXISTS ${entry})
        set(entry ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/module/Entry.cpp)
    endif()
    add_library(${target} MODULE ${ARGN} ${entry})
    set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX .bytes SKIP_BUILD_RPATH ON)
    target_compile_definitions(${target} PRIVATE ENGINE_GAME_MODULE)
    # Unique symbols would make a module that is loaded later share the statics of the first.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
    target_link_options(${target} PRIVATE LINKER:--no-undefined LINKER:--as-needed)
    target_link_libraries(${target} PRIVATE Tideshell::tideshell)

    # The module's note states the digest of the SDK's headers, taken at every build, since a header may change without
    # the project knowing. Each source is compiled through CheckedCompile.sh, which refuses one that read any of those
    # headers from elsewhere than the SDK: the digest holds only for the headers that the compiler saw. A launcher
    # of the project's own (CMAKE_CXX_COMPILER_LAUNCHER, such as ccache) runs inside it.
    set(digest_folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_digest)
    set(digest ${digest_folder}/engine/loader/HeaderDigest.h)
    set(headers ${digest_folder}/headers.cmake)
    add_custom_target(${target}_header_digest VERBATIM
        COMMAND ${CMAKE_COMMAND}
                "-DPACKAGE=$<JOIN:$<TARGET_PROPERTY:Tideshell::tideshell,INTERFACE_INCLUDE_DIRECTORIES>,|>"
                -DOUTPUT=${digest} -DHEADERS=${headers} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/HeaderDigest.cmake
        BYPRODUCTS ${digest} ${headers})
    add_dependencies(${target} ${target}_header_digest)
    target_include_directories(${target} BEFORE PRIVATE ${digest_folder})
    set(checked sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckedCompile.sh ${CMAKE_COMMAND} ${headers})
    get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
    if(launcher)
        list(APPEND checked ${launcher})
    endif()
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${checked}")
endfunction()
