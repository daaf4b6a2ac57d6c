# The libraries of the browser build, compiled to WebAssembly by scripts/build-web.sh and
# installed under PLAYSET_WEB_SYSROOT: Box2D, yaml-cpp, SDL2, libpng and zlib.
set(PLAYSET_WEB_SYSROOT "${CMAKE_SOURCE_DIR}/build/web/sysroot" CACHE PATH "The web libraries' install prefix")
if(NOT EXISTS "${PLAYSET_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${PLAYSET_WEB_SYSROOT}: run scripts/build-web.sh")
endif()
# Only these builds: emscripten's own sysroot has an SDL2 stand-in that would fetch a port.
foreach(_pkg yaml-cpp box2d SDL2)
  find_package(${_pkg} REQUIRED CONFIG PATHS "${PLAYSET_WEB_SYSROOT}/lib/cmake/${_pkg}"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endforeach()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
add_library(playset_web_png STATIC IMPORTED GLOBAL)
set_target_properties(playset_web_png PROPERTIES
  IMPORTED_LOCATION "${PLAYSET_WEB_SYSROOT}/lib/libpng16.a"
  INTERFACE_INCLUDE_DIRECTORIES "${PLAYSET_WEB_SYSROOT}/include"
  INTERFACE_LINK_LIBRARIES "${PLAYSET_WEB_SYSROOT}/lib/libz.a")
# yaml-cpp's errors are exceptions the loaders catch: every target is built with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Before emscripten's own SDL 1 headers, which it puts on every compile's system path.
add_compile_options("-I${PLAYSET_WEB_SYSROOT}/include/SDL2")
# The C++20 library pieces this libc++ lacks (bit_cast, floating-point charconv).
add_compile_options(-include "${CMAKE_CURRENT_LIST_DIR}/std_compat.h")
# clang 14 warns where GCC does not: coroutines through <experimental/coroutine> (the one
# routine header chooses it on purpose) and overrides that some classes mark and others not.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-inconsistent-missing-override)
