/*
 * Compiles and links shader pairs, and owns the resulting GL program handle. Build runs both
 * sources through Compile, attaches them, fixes the attribute slots and links; a failure at either
 * stage is logged with the driver's text and gives an object whose id is 0. That zero means "owns
 * nothing" throughout, so destruction, moves and Uniform all test it. A GL context must be current
 * for Build and for releasing a program.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing NUL, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        Log::Error(name + ": " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id != 0) glDeleteProgram(id);
}

// The source is left with id 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : id(std::exchange(other.id, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id != 0) glDeleteProgram(id);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

GlProgram GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GlProgram program;
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one call logs the errors of both.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return program;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Bindings take effect at link time, so they must come before glLinkProgram.
    glBindAttribLocation(id, 0, "aPosition");
    glBindAttribLocation(id, 1, "aUv");
    glBindAttribLocation(id, 2, "aColor");
    glLinkProgram(id);
    // An attached shader is only marked for deletion here; GL frees it along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        Log::Error(name + ": program does not link: " + InfoLog(id, true));
        glDeleteProgram(id);
        return program;
    }
    program.id = id;
    return program;
}

int GlProgram::Uniform(const char* uniformName) const { return id != 0 ? glGetUniformLocation(id, uniformName) : -1; }

} // namespace engine
