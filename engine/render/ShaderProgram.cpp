/*
 * Compiles a vertex and a fragment shader, links them into one program and caches uniform
 * locations by name. Build must succeed before Use or Uniform has a program to work with. It can
 * be called again, and the new program then replaces the old one.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

namespace {
// On success the caller owns the shader in `out`; on failure it is already deleted and `out` is 0.
bool Compile(GLenum kind, const char* source, GLuint& out, std::string* error) {
    out = glCreateShader(kind);
    glShaderSource(out, 1, &source, nullptr);
    glCompileShader(out);
    GLint ok = GL_FALSE;
    glGetShaderiv(out, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint len = 0;
    glGetShaderiv(out, GL_INFO_LOG_LENGTH, &len);
    // The extra zeroed byte keeps the text terminated even when the driver reports no log: a
    // length of 0 gives two zero bytes.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1) + 1, '\0');
    glGetShaderInfoLog(out, len, nullptr, log.data());
    if (error)
        *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(out);
    out = 0;
    return false;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vs, const char* fs, std::string* error) {
    GLuint v = 0, f = 0;
    if (!Compile(GL_VERTEX_SHADER, vs, v, error)) return false;
    if (!Compile(GL_FRAGMENT_SHADER, fs, f, error)) {
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks attached shaders for deletion, so they live until the program itself is
    // deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1) + 1, '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return false;
    }
    // Reached only after a successful link, so a failed rebuild leaves the previous program and
    // its cached locations in use.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    // Locations belong to one linked program and may differ in the next.
    uniforms_.clear();
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Uniform(const std::string& n) {
    if (auto it = uniforms_.find(n); it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(program_, n.c_str());
    // A result of -1 is cached too, so a missing uniform is looked up in GL only once per build.
    uniforms_[n] = loc;
    return loc;
}

}  // namespace engine
