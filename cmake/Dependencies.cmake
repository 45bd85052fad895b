# The libraries that we call. scripts/packages.txt names the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)
# utfcpp 3 (Debian 12) names its target utf8cpp, utfcpp 4 (Debian 13) utf8cpp::utf8cpp.
if(NOT TARGET utf8cpp::utf8cpp)
    add_library(utf8cpp::utf8cpp ALIAS utf8cpp)
endif()

find_package(Fontconfig REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample libswscale)

# The app and tidepack.
find_package(CLI11 REQUIRED)

if(TIDESHELL_BUILD_SAMPLE OR TIDESHELL_BUILD_TESTS)
    pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
    # Its package builds the header with TLS, and from 0.18 on the header calls OpenSSL itself.
    target_link_libraries(PkgConfig::Httplib INTERFACE OpenSSL::SSL OpenSSL::Crypto)
endif()
if(TIDESHELL_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(TIDESHELL_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
