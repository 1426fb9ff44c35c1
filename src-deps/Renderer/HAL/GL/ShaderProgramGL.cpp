/*
 * Compiles one shader stage through GL and keeps the resulting object name for as long as the
 * instance lives. The constructor does all the work, and a zero name afterwards means that there
 * was no device, the type was not a known stage, or the source did not compile.
 */
#include "Renderer/HAL/GL/ShaderProgramGL.h"

#include "Core/Debug/Log.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/RenderDevice.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

zge::ShaderProgramGL::ShaderProgramGL(RenderContextGL& context, ShaderType type, const std::string& source,
                                      std::string key, std::string path)
    : ShaderProgramBase(type, std::move(key), std::move(path)) {
    // Set before the early returns, so the profile can be read even when nothing is compiled.
    profile = getShaderProfile(type, context.getFeatureLevel());
    if (!context.hasDevice()) {
        return;
    }
    GLenum stage = 0;
    switch (type) {
    case ShaderType::Vertex: stage = GL_VERTEX_SHADER; break;
    case ShaderType::Fragment: stage = GL_FRAGMENT_SHADER; break;
    default: Log::write("Unknown type: ", "ShaderProgramGL"); return;
    }
    const std::string text = std::string(kVersionLine) + source;
    const char* sources[] = {text.c_str()};
    const GLint lengths[] = {static_cast<GLint>(text.size())};
    shader = glCreateShader(stage);
    glShaderSource(shader, 1, sources, lengths);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zero byte, so that an empty log still reads as a terminated string.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::write("data/" + getPath() + " (" + profile + ") does not compile: " + log.data(),
                   "ShaderProgramGL");
        glDeleteShader(shader);
        shader = 0;
    }
}

zge::ShaderProgramGL::~ShaderProgramGL() {
    if (shader != 0 && RenderDevice::isGLAvailable()) {
        glDeleteShader(shader);
    }
}
