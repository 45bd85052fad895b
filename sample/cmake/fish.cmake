# The ways of the fish, from their readable source.

add_executable(sample_paths paths/Main.cpp)
target_link_libraries(sample_paths PRIVATE libtideshell)

set(source ${CMAKE_CURRENT_SOURCE_DIR}/paths/paths.json)
foreach(table path path_mirror track)
    sample_generate(content/FishPackage/Assets/GameRes/Config/Path/${table}.bytes
        COMMAND sample_paths ${source} ${table} <OUT> DEPENDS sample_paths ${source})
endforeach()
