# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

set(TIDESHELL_SANITIZE "" CACHE STRING "What to pass to -fsanitize, such as address,undefined")
# A warning stops CI, which sets TIDESHELL_WERROR in the environment, but not someone who builds on a newer compiler.
option(TIDESHELL_WERROR "Treat warnings as errors" OFF)

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-range-loop-construct -fno-semantic-interposition)
# When optimising, g++ 12 reports overlaps and overflows that cannot happen inside std::string itself.
add_compile_options(-Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
# Where sources are compiled as one unit, it takes each for a header and warns of every local type in a coroutine.
add_compile_options(-Wno-subobject-linkage)
if(TIDESHELL_WERROR OR "$ENV{TIDESHELL_WERROR}")
    add_compile_options(-Werror)
endif()

if(TIDESHELL_SANITIZE)
    add_compile_options(-fsanitize=${TIDESHELL_SANITIZE} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TIDESHELL_SANITIZE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let checkouts share the cache; the sloppiness is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

set(TIDESHELL_COMMON_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <span> <string> <string_view> <thread> <typeindex> <unordered_map> <unordered_set> <variant>
    <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# tideshell_compile_by_folder(TARGET)
#
# Compiles the sources of each folder as one unit, which spares most of the work that their templates would repeat.
# So a name in an anonymous namespace must be the only one of its kind in its folder.
function(tideshell_compile_by_folder target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source)
        cmake_path(GET source PARENT_PATH folder)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
        string(MAKE_C_IDENTIFIER ${folder} group)
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()
endfunction()
