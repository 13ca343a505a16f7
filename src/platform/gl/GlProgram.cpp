/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program. build()
 * works on local names and stores the program only once linking has succeeded, so the id is either
 * 0 or a usable program. A failure ends up in one message that names the stage and carries the
 * driver's log.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/gl/GlApi.h"

namespace engine::gl {

namespace {

constexpr const char* kVersion = "#version 330 core\n";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; at least one
    // zeroed char keeps the string terminated.
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum stage, const char* defines, const char* source, std::string& log) {
    GLuint s = glCreateShader(stage);
    // GLSL wants #version before anything else, so the defines can only come after it.
    const char* parts[] = {kVersion, defines, source};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    log = infoLog(s, false);
    glDeleteShader(s);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    release();
}

void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::build(const std::string& name, const char* vertex, const char* fragment,
                      std::string& error, const char* defines) {
    release();
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, defines, vertex, log);
    // Skipped when the vertex stage failed, so that `log` and `stage` describe the first failure.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, defines, fragment, log) : 0;
    const char* stage = vs ? "fragment" : "vertex";
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            log = infoLog(program, true);
            stage = "link";
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A linked program no longer needs its shader objects; GL frees those still attached when the
    // program is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) {
        error = "shader '" + name + "' failed (" + stage + "): " + log;
        Log::error("renderer: " + error);
        return false;
    }
    id_ = program;
    return true;
}

int GlProgram::uniform(const char* name) const {
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

void GlProgram::use() const {
    glUseProgram(id_);
}

}  // namespace engine::gl
