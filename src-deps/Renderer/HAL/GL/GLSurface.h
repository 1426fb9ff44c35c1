#pragma once

namespace zge {

// Where a GL context comes from and where its frames go: a window (the
// host's) or an offscreen context (tests, benchmarks, a headless machine).
// The render context draws into the default framebuffer of a surface that
// has one, and into a framebuffer of its own otherwise.
class GLSurface {
public:
    virtual ~GLSurface() = default;

    // Makes the surface's GL context current on the calling thread.
    virtual bool makeCurrent() = 0;
    // Shows the finished frame (with vertical sync where there is a screen).
    virtual void swapBuffers() = 0;
    // True when the window system gave the context a colour and a
    // depth-stencil buffer of its own.
    virtual bool hasDefaultFramebuffer() const = 0;
};

} // namespace zge
