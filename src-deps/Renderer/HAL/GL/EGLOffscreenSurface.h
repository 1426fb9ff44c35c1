#pragma once

#include "Renderer/HAL/GL/GLSurface.h"

#include <memory>

namespace zge {

// An OpenGL 3.3 core context without any window, through EGL's surfaceless
// platform (Mesa's llvmpipe on a machine without a GPU). It has no default
// framebuffer: the render context draws into one of its own.
class EGLOffscreenSurface : public GLSurface {
public:
    // A current context, or null (with the reason logged) when EGL has no
    // surfaceless display or no 3.3 core context.
    static std::unique_ptr<EGLOffscreenSurface> create();
    ~EGLOffscreenSurface() override;

    bool makeCurrent() override;
    // Nothing is shown: the frame is flushed.
    void swapBuffers() override;
    bool hasDefaultFramebuffer() const override { return false; }

private:
    EGLOffscreenSurface() = default;

    void* display = nullptr;
    void* context = nullptr;
};

} // namespace zge
