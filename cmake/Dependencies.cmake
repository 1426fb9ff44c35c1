# Debian packages the layers link against (installed by scripts/setup).
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
add_library(kubrin::utf8proc ALIAS PkgConfig::UTF8PROC)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
add_library(kubrin::libdeflate ALIAS PkgConfig::LIBDEFLATE)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
add_library(kubrin::enet ALIAS PkgConfig::ENET)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(kubrin::sdl2 ALIAS PkgConfig::SDL2)

pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
add_library(kubrin::curl ALIAS PkgConfig::CURL)

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(kubrin::stb ALIAS PkgConfig::STB)

# Header-only packages.
add_library(kubrin_readerwriterqueue INTERFACE)
target_include_directories(kubrin_readerwriterqueue SYSTEM INTERFACE /usr/include/readerwriterqueue)
add_library(kubrin::readerwriterqueue ALIAS kubrin_readerwriterqueue)

pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
add_library(kubrin::jsoncpp ALIAS PkgConfig::JSONCPP)

# The render engine: OpenGL and EGL through libepoxy, GLM for the matrices.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(kubrin::epoxy ALIAS PkgConfig::EPOXY)
# GLM is header-only and lies in the default include path.
add_library(kubrin_glm INTERFACE)
add_library(kubrin::glm ALIAS kubrin_glm)

# The sound engine: OpenAL Soft plays, libvorbisfile decodes the ".ogg" files.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
add_library(kubrin::openal ALIAS PkgConfig::OPENAL)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
add_library(kubrin::vorbisfile ALIAS PkgConfig::VORBISFILE)
# The tests write their own small ".ogg" fixtures.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
add_library(kubrin::vorbisenc ALIAS PkgConfig::VORBISENC)
