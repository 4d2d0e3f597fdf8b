# One object library a line of cmake/layers.txt: engine_<module>, built from engine/<module>,
# linking the modules that line names. The libraries a module wraps are linked PRIVATE below,
# so their headers reach only that module's sources: code above it that includes Bullet or
# SQLite headers fails to compile.
set(ROADSIDE_LAYERS_FILE ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ROADSIDE_LAYERS_FILE})

# What every engine module and everything above it compiles with.
add_library(engine_common INTERFACE)
target_include_directories(engine_common INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(engine_common INTERFACE ROADSIDE_VERSION="${PROJECT_VERSION}" GLM_FORCE_RADIANS
  GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(engine_common INTERFACE PkgConfig::NLOHMANN_JSON PkgConfig::FMT PkgConfig::GLM Threads::Threads)

set(ENGINE_MODULES)
file(STRINGS ${ROADSIDE_LAYERS_FILE} layer_lines)
foreach(line IN LISTS layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z]+):(.*)$")
    message(FATAL_ERROR "${ROADSIDE_LAYERS_FILE}: cannot read the line \"${line}\"")
  endif()
  set(module ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" uses)
  separate_arguments(uses UNIX_COMMAND "${uses}")
  file(GLOB_RECURSE module_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${module}/*.cpp)
  add_library(engine_${module} OBJECT ${module_sources})
  target_link_libraries(engine_${module} PUBLIC engine_common)
  foreach(used IN LISTS uses)
    if(NOT used IN_LIST ENGINE_MODULES)
      message(FATAL_ERROR "${ROADSIDE_LAYERS_FILE}: ${module} uses ${used}, which is not declared above it")
    endif()
    target_link_libraries(engine_${module} PUBLIC engine_${used})
  endforeach()
  list(APPEND ENGINE_MODULES ${module})
endforeach()

# Dear ImGui ships as a static library plus backend sources. We use ImGui's draw lists only:
# engine/render feeds its own input and draws the lists with a small GL renderer of its own,
# since the packaged OpenGL3 backend overran its function table under the sanitizers. The SDL
# backend stays built for Android-side work but nothing calls it yet.
set(IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
add_library(imgui_backends STATIC ${IMGUI_BACKENDS}/imgui_impl_sdl.cpp)
target_include_directories(imgui_backends PUBLIC /usr/include/imgui/backends)
target_compile_options(imgui_backends PRIVATE -w)
target_link_libraries(imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::STB PkgConfig::SDL2 PkgConfig::EPOXY
  ${CMAKE_DL_LIBS})

# The libraries each module wraps.
target_link_libraries(engine_platform PRIVATE PkgConfig::CURL)
target_link_libraries(engine_store PRIVATE PkgConfig::SQLITE3)
target_link_libraries(engine_audio PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
target_link_libraries(engine_physics PRIVATE PkgConfig::BULLET)
target_link_libraries(engine_nav PRIVATE PkgConfig::RECAST)
target_link_libraries(engine_render PRIVATE PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::TINYGLTF PkgConfig::STB
  imgui_backends)

# The source tree's path reaches only the file that looks for assets (and the tests), so that
# every other object file is the same wherever the tree is checked out and a compiler cache
# shared between checkouts can reuse it.
set_source_files_properties(engine/store/Resources.cpp PROPERTIES
  COMPILE_DEFINITIONS ROADSIDE_SOURCE_ASSETS="${ROADSIDE_SOURCE_ASSETS}")
