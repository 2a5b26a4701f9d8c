find_package(Qt6 6.4 REQUIRED COMPONENTS Core Concurrent DBus Gui Network Qml Quick ShaderTools WebSockets)
find_package(QCoro6 REQUIRED COMPONENTS Core)
find_package(Qt6Keychain REQUIRED)
find_package(LibArchive REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)
find_package(JPEG REQUIRED)

find_package(PkgConfig REQUIRED)
if(NOT WIN32)
    pkg_check_modules(Fontconfig REQUIRED IMPORTED_TARGET fontconfig)
endif()
pkg_check_modules(KissFFT REQUIRED IMPORTED_TARGET kissfft-float)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2Mixer REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(TagLib REQUIRED IMPORTED_TARGET taglib)

# Debian names the library "rcheevoslib.a" and ships no description of it.
find_library(RCHEEVOS_LIBRARY NAMES rcheevos rcheevoslib.a REQUIRED)
find_path(RCHEEVOS_INCLUDE_DIR rcheevos/rc_hash.h REQUIRED)
add_library(rcheevos::rcheevos UNKNOWN IMPORTED)
set_target_properties(rcheevos::rcheevos PROPERTIES
    IMPORTED_LOCATION "${RCHEEVOS_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${RCHEEVOS_INCLUDE_DIR}")
