# Every library the build uses, found in one way: its pkg-config file, as the imported target
# PkgConfig::<NAME>, required. Recast/Detour is the one package without a pkg-config file;
# its headers and libraries are found by name and given a target of the same form.
# Which module links which library, and how privately, is in cmake/Layers.cmake.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(NLOHMANN_JSON REQUIRED IMPORTED_TARGET GLOBAL nlohmann_json>=3.11)
pkg_check_modules(FMT REQUIRED IMPORTED_TARGET GLOBAL fmt)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET GLOBAL glm)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET GLOBAL SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET GLOBAL sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
pkg_check_modules(TINYGLTF REQUIRED IMPORTED_TARGET GLOBAL tinygltf)
# Debian's ImGui archive leaves stb_truetype and stb_rect_pack to libstb, which also holds
# stb_image and stb_image_write for the renderer.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET GLOBAL imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
pkg_check_modules(CLI11 REQUIRED IMPORTED_TARGET GLOBAL CLI11)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOURCROWD_LIBRARY DetourCrowd REQUIRED)
add_library(PkgConfig::RECAST INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::RECAST INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(PkgConfig::RECAST INTERFACE ${DETOURCROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(ROADSIDE_TESTS)
  pkg_check_modules(GTEST REQUIRED IMPORTED_TARGET GLOBAL gtest)
  pkg_check_modules(GMOCK REQUIRED IMPORTED_TARGET GLOBAL gmock)
  # Local HTTP servers for the platform's download tests.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
  pkg_check_modules(BENCHMARK REQUIRED IMPORTED_TARGET GLOBAL benchmark)
endif()
