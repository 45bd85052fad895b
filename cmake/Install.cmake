# The SDK: cmake --install build/release --prefix DIR installs
#
#   lib/libtideshell.so, bin/tidepack, bin/tideshell   the library, the packer, and the app to run a module in
#   resources/                                         what the library reads at run time, beside lib/
#   include/tideshell/                                 the headers, with the digest that the loader checks
#   lib/cmake/Tideshell/                               find_package(Tideshell) and tideshell_add_game_module
include(CMakePackageConfigHelpers)
set(package_folder lib/cmake/Tideshell)

set_target_properties(tidepack tideshell PROPERTIES INSTALL_RPATH $ORIGIN/../lib)
install(TARGETS libtideshell EXPORT TideshellTargets LIBRARY DESTINATION lib)
install(TARGETS tidepack tideshell RUNTIME DESTINATION bin)
install(DIRECTORY resources/ DESTINATION resources)
include(cmake/SdkHeaders.cmake)
file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src src/engine/*.h src/shell/*.h)
list(REMOVE_ITEM headers ${tideshell_internal_headers})
foreach(header IN LISTS headers)
    cmake_path(GET header PARENT_PATH folder)
    install(FILES src/${header} DESTINATION include/tideshell/${folder})
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/include/engine/loader/HeaderDigest.h DESTINATION include/tideshell/engine/loader)

install(EXPORT TideshellTargets NAMESPACE Tideshell:: DESTINATION ${package_folder})
configure_package_config_file(cmake/TideshellConfig.cmake.in ${PROJECT_BINARY_DIR}/TideshellConfig.cmake
    INSTALL_DESTINATION ${package_folder})
# The loader, not the version, decides whether a module fits: it compares the digests of the headers.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TideshellConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TideshellConfig.cmake ${PROJECT_BINARY_DIR}/TideshellConfigVersion.cmake
              cmake/TideshellGameModule.cmake cmake/HeaderDigest.cmake cmake/HeaderCheck.cmake cmake/CheckedCompile.sh
              cmake/SdkHeaders.cmake
        DESTINATION ${package_folder})
install(FILES src/module/Entry.cpp DESTINATION ${package_folder} RENAME ModuleEntry.cpp)
