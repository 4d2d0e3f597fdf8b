#pragma once

#include <string>
#include <vector>

namespace engine {

// Every GLSL program the renderers build, written once in the common ground of desktop
// GLSL 3.30 and GLSL ES 3.00 so that a phone build compiles the same text; only the
// version line and default precisions differ. The shader test compiles each both ways.
class ShaderSources {
  public:
    enum class Stage { Vertex, Fragment };
    struct Source {
        std::string name;  // "mesh.vert", ...
        Stage stage;
        std::string body;  // without the version line
    };

    static const std::vector<Source>& All();
    // The body of a shader by name; asserts that it exists.
    static const std::string& Body(const std::string& name);
    // Ready-to-compile text for desktop OpenGL 3.3 core, or for OpenGL ES 3.0.
    static std::string Desktop(const std::string& name);
    static std::string Es(const std::string& name);
};

}  // namespace engine
