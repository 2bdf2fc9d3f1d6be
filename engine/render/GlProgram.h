#pragma once
#include <string>

namespace engine {

// A linked GLSL ES 1.00 program with the renderer's fixed attribute slots:
// 0 aPosition (vec2), 1 aUv (vec2), 2 aColor (vec4).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Invalid, with the compiler's log in the engine log under `name`, when it does not build.
    static GlProgram Build(const std::string& name, const char* vertexSource, const char* fragmentSource);

    bool Valid() const { return id != 0; }
    unsigned int Id() const { return id; }
    int Uniform(const char* uniformName) const;

private:
    unsigned int id = 0;
};

} // namespace engine
