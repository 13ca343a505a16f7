#pragma once
// A linked GLSL program (vertex + fragment), for this module's passes.
#include <string>

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links the sources (without their #version line, which is added, followed by
    // `defines`). False, with the compiler's log in the developer log and in `error`, when a
    // stage fails; the program then stays empty.
    bool build(const std::string& name, const char* vertex, const char* fragment,
               std::string& error, const char* defines = "");
    bool ready() const { return id_ != 0; }
    unsigned id() const { return id_; }
    // -1 when the program has no such active uniform.
    int uniform(const char* name) const;
    void use() const;

private:
    void release();
    unsigned id_ = 0;
};

}  // namespace engine::gl
