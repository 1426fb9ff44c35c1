#include "Renderer/HAL/GL/GLCheck.h"

#include "Core/Debug/Log.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <string>

bool zge::checkGLError(std::string_view what) {
    bool clean = true;
    // A lost context reports its error forever; a bounded drain cannot hang.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        clean = false;
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04X", error);
        Log::write(std::string("GL error ").append(code).append(" in ").append(what), "checkGLError");
    }
    return clean;
}
