# "DemoPackage" ships with the app, for the demo boot's offline mode. It is packed apart from the other packages, which
# the boot road would not download if it found them there. Nobody checks the signature of shipped files.

set(work ${CMAKE_CURRENT_BINARY_DIR}/demo)
set(source ${CMAKE_CURRENT_SOURCE_DIR}/content/DemoPackage)
set(shipped ${PROJECT_BINARY_DIR}/streaming/packages)
file(GLOB_RECURSE demo_files CONFIGURE_DEPENDS ${source}/*)
file(CONFIGURE OUTPUT ${work}/packages.json CONTENT [[{"packages": [{"name": "DemoPackage"}]}]])

add_custom_command(OUTPUT ${shipped}/DemoPackage.version DEPENDS tidepack ${demo_files}
    COMMENT "Packing DemoPackage" VERBATIM
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${work}/DemoPackage
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${work}/DemoPackage
    COMMAND openssl genpkey -algorithm ed25519 -out ${work}/key.pem
    COMMAND tidepack ${work} ${shipped} --key ${work}/key.pem --version 1 --force
            --settings ${PROJECT_SOURCE_DIR}/resources/settings.json)
set_property(DIRECTORY APPEND PROPERTY staged_files ${shipped}/DemoPackage.version)
