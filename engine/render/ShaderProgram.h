#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// A linked GLSL program. Needs a current GL context for its whole life.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's message in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const;
    unsigned name() const { return program_; }
    // -1 when the program has no such uniform (the compiler may drop unused ones).
    int Uniform(const std::string& uniformName);

  private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
