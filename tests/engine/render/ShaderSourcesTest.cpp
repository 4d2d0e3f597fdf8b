#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// Runs the reference compiler on one shader text; the compiler's own words on failure.
bool Compiles(const std::string& text, const std::string& fileName, std::string& log) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("shaders-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / fileName;
    std::ofstream(file) << text;
    const std::string out = (dir / "log.txt").string();
    const std::string cmd =
        std::string("'") + GLSLANG_VALIDATOR + "' '" + file.string() + "' > '" + out + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return rc == 0;
}

// Every shader the renderers build, as desktop GLSL 3.30 and as GLSL ES 3.00 for phones.
TEST(ShaderSourcesTest, EveryShaderCompilesForDesktopAndForPhones) {
    ASSERT_TRUE(std::string(GLSLANG_VALIDATOR).find("NOTFOUND") == std::string::npos &&
                std::filesystem::exists(GLSLANG_VALIDATOR))
        << "glslangValidator not found: install glslang-tools (tools/setup)";
    ASSERT_GE(ShaderSources::All().size(), 10u);
    for (const ShaderSources::Source& s : ShaderSources::All()) {
        // The compiler picks the stage from the file's extension.
        const std::string ext = s.stage == ShaderSources::Stage::Vertex ? ".vert" : ".frag";
        std::string log;
        EXPECT_TRUE(Compiles(ShaderSources::Desktop(s.name), "desktop" + ext, log)) << s.name << ":\n" << log;
        EXPECT_TRUE(Compiles(ShaderSources::Es(s.name), "es" + ext, log)) << s.name << " (ES):\n" << log;
    }
}

// A fault the compiler would let through on desktop but a phone refuses: the ES text must not
// lean on desktop-only defaults, so a broken body fails in both forms.
TEST(ShaderSourcesTest, TheCompilerRefusesABrokenShader) {
    std::string log;
    EXPECT_FALSE(Compiles("#version 300 es\nvoid main() { gl_Position = vec4(1.0); }\n", "bad.frag", log));
    EXPECT_FALSE(
        Compiles("#version 330 core\nout vec4 c;\nvoid main() { c = undefinedThing; }\n", "bad2.frag", log));
}

}  // namespace
}  // namespace engine
