/*
 * Brings up EGL without a window and holds the display and context for the life of the object.
 * create goes through display, initialisation, API choice, context and makeCurrent in that order,
 * undoing the earlier steps when one fails. As no EGL surface exists, drawing needs a framebuffer
 * object, and ending a frame only flushes the queued commands.
 */
#include "Renderer/HAL/GL/EGLOffscreenSurface.h"

#include "Core/Debug/Log.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <string>

std::unique_ptr<zge::EGLOffscreenSurface> zge::EGLOffscreenSurface::create() {
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    // The short circuit keeps eglInitialize from being called without a display.
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) == EGL_FALSE) {
        Log::write("no surfaceless EGL display", "EGLOffscreenSurface");
        return nullptr;
    }
    // Must come before eglCreateContext, which makes a context for the bound API; EGL's default is
    // OpenGL ES.
    if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
        Log::write("EGL cannot bind OpenGL", "EGLOffscreenSurface");
        eglTerminate(display);
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // No config is chosen, as there is no surface whose format the context would have to match.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Log::write("no OpenGL 3.3 core context: EGL error " + std::to_string(eglGetError()),
                   "EGLOffscreenSurface");
        eglTerminate(display);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<EGLOffscreenSurface> surface(new EGLOffscreenSurface());
    surface->display = display;
    surface->context = context;
    if (!surface->makeCurrent()) {
        // The surface already owns the display and context here, so its destructor releases both
        // on this return.
        return nullptr;
    }
    return surface;
}

zge::EGLOffscreenSurface::~EGLOffscreenSurface() {
    // The context is released from the thread first, because EGL puts off destroying one that is
    // still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    eglReleaseThread();
}

bool zge::EGLOffscreenSurface::makeCurrent() {
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_FALSE) {
        Log::write("cannot make the context current: EGL error " + std::to_string(eglGetError()),
                   "EGLOffscreenSurface");
        return false;
    }
    return true;
}

void zge::EGLOffscreenSurface::swapBuffers() {
    glFlush();
}
