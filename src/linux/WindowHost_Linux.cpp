/*
 * Opens the SDL window and its OpenGL context, then runs the game loop over them and turns the
 * outcome into an exit status. run() checks for a real display, opens a Window, checks the data
 * files and hands over to _play(). There each turn of the loop dispatches the pending SDL events,
 * looks at the stop flag, updates the client, presents and paces. Window sizes reach the device
 * resources, the platform, the input and the client through Window::refresh(), both at the start
 * and after later changes. The window outlives the app, and SDL is shut down last.
 */
#include "linux/WindowHost_Linux.h"

#include "Renderer/HAL/GL/GLSurface.h"
#include "Renderer/RenderDevice.h"
#include "client/StartupDataCheck.h"
#include "linux/DeviceResources.h"
#include "linux/PlatformInput_Linux.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <fstream>
#include <ostream>

namespace {

// The window's GL context as the render context's surface: it draws into
// the window's own framebuffer and presents by swapping.
class SdlWindowSurface : public zge::GLSurface {
public:
    SdlWindowSurface(SDL_Window* window, SDL_GLContext context) : window(window), context(context) {}
    // SDL reports success as 0, the surface interface as true.
    bool makeCurrent() override { return SDL_GL_MakeCurrent(window, context) == 0; }
    void swapBuffers() override { SDL_GL_SwapWindow(window); }
    bool hasDefaultFramebuffer() const override { return true; }

private:
    SDL_Window* window;
    SDL_GLContext context;
};

std::string _glString(GLenum name) {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? std::string(text) : std::string();
}

void _say(std::ostream* stream, const std::string& line) {
    if (stream != nullptr) {
        *stream << line << std::endl;
    }
}

// The window's size in window units and its pixels per unit.
struct WindowMetrics {
    float width = 0.0f;
    float height = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

WindowMetrics _metricsOf(SDL_Window* window) {
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    WindowMetrics metrics;
    metrics.width = static_cast<float>(width);
    metrics.height = static_cast<float>(height);
    // A zero size, from the window or its drawable, leaves both scales at 1 instead of dividing by
    // zero. Otherwise a window 854 units wide with 1708 pixels across gets a scaleX of 2.
    if (width > 0 && height > 0 && pixelWidth > 0 && pixelHeight > 0) {
        metrics.scaleX = static_cast<float>(pixelWidth) / static_cast<float>(width);
        metrics.scaleY = static_cast<float>(pixelHeight) / static_cast<float>(height);
    }
    return metrics;
}

// The window, its context and the render device, made in this order and
// gone in the reverse.
class Window {
public:
    ~Window() {
        // The device resources were built on the render context, so they go before the render
        // device does. Both go while the GL context still exists, and the context goes before the
        // window it was made for. The null checks let this also clean up after an open() that
        // failed halfway.
        device.reset();
        if (zge::RenderDevice::hasInstance()) {
            zge::RenderDevice::destroyInstance();
        }
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }

    bool open(const WindowHost_Linux::Options& options, std::string& error) {
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both calls.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("Kubrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) {
            error = std::string("no window: ") + SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        // The result is not checked: where the driver refuses the interval, FramePacer does the
        // waiting.
        SDL_GL_SetSwapInterval(1);
        surface = std::make_unique<SdlWindowSurface>(window, context);
        if (!zge::RenderDevice::hasInstance()) {
            zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
        }
        renderContext = zge::RenderDevice::getInstance()->getRenderContext();
        renderContext->createDeviceResources(*surface);
        // createDeviceResources() returns nothing that is looked at here; hasDevice() tells
        // whether the context was accepted.
        if (!renderContext->hasDevice()) {
            error = "the window's OpenGL context is not 3.3 core";
            return false;
        }
        device = std::make_unique<DeviceResources>(*renderContext);
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        // A display index below 0 short-circuits the mode query. Either failure passes 0 by 0 to
        // the adapter as the display's size.
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
            mode.w = 0;
            mode.h = 0;
        }
        device->setAdapter(_glString(GL_RENDERER), WindowHost_Linux::findPciVendorId(), _glString(GL_VENDOR),
                           mode.w, mode.h);
        return true;
    }

    // The window's size and scale to the device resources, the platform,
    // the input and the client.
    void refresh(AppMain_Linux& app, bool first) {
        const WindowMetrics metrics = _metricsOf(window);
        // The first call hands over size and scale together. Later calls set the scale before the
        // logical size.
        if (first) {
            device->setWindow(metrics.width, metrics.height, metrics.scaleX, metrics.scaleY);
        } else {
            device->setCompositionScale(metrics.scaleX, metrics.scaleY);
            device->setLogicalSize(metrics.width, metrics.height);
        }
        // 96 dots per inch at scale 1 is the fallback, so a scale of 1.5 gives 144. The display's
        // own figures replace it only when SDL reports both of them as positive.
        float dpiX = 96.0f * metrics.scaleX;
        float dpiY = 96.0f * metrics.scaleY;
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0) {
            float diagonal = 0.0f;
            float horizontal = 0.0f;
            float vertical = 0.0f;
            if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) == 0 && horizontal > 0.0f &&
                vertical > 0.0f) {
                dpiX = horizontal;
                dpiY = vertical;
            }
        }
        // The scale passed on here and to the client is read back from the device resources, after
        // they were given the window's; only the last argument is the window's own horizontal
        // scale.
        app.getPlatform().setDisplayMetrics(dpiX, dpiY, device->getScaleX(), metrics.scaleX);
        app.getInput().setupInput(window);
        app.onWindowSizeChanged(metrics.width, metrics.height, device->getScaleX(), device->getScaleY());
    }

    // Clears the frame before the client draws it.
    void beginFrame() { device->beginFrame(); }

    void present() { renderContext->swapBuffers(); }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SdlWindowSurface> surface;
    zge::RenderContextGL* renderContext = nullptr;
    std::unique_ptr<DeviceResources> device;
};

// One SDL event: window events to the app main object, the rest to the
// window's input.
void _dispatch(const SDL_Event& event, Window& window, AppMain_Linux& app) {
    switch (event.type) {
    case SDL_QUIT: app.quit(); return;
    case SDL_APP_WILLENTERBACKGROUND:
        // The render context is trimmed before the app is told that it is being suspended.
        window.renderContext->trim();
        app.onSuspending();
        return;
    case SDL_APP_DIDENTERFOREGROUND: app.onResuming(); return;
    case SDL_WINDOWEVENT:
        // Window events that carry another window's id are dropped, so they cannot resize, hide or
        // close the game.
        if (event.window.windowID != SDL_GetWindowID(window.window)) {
            return;
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: app.onVisibilityChanged(true); return;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: app.onVisibilityChanged(false); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: app.onFocusLost(); return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Moving to another display can change the pixel scale or the dots per inch while the size
        // in window units stays the same, so both events measure everything again.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: window.refresh(app, false); return;
        case SDL_WINDOWEVENT_CLOSE: app.quit(); return;
        default: return;
        }
    default: (void)app.getInput().handleEvent(event); return;
    }
}

std::string _environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// SDL falls back on its window-less drivers when no display answers; they
// count only when SDL_VIDEODRIVER asks for them by name.
bool _isRealDisplay(const char* driver) {
    if (driver == nullptr) {
        return false;
    }
    const std::string name = driver;
    // Any other driver name counts as a real display without looking at the environment.
    if (name != "offscreen" && name != "dummy" && name != "evdev") {
        return true;
    }
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // The whole value has to equal the driver's name, so "dummy" admits the dummy driver and
    // nothing else.
    return asked != nullptr && name == asked;
}

// Waits out the rest of the display's refresh period where the swap did
// not: with no vertical sync (a virtual display, a driver that ignores the
// swap interval) the frames would otherwise spin a core.
class FramePacer {
public:
    explicit FramePacer(SDL_Window* window) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        int rate = 60;
        // SDL gives a refresh rate of 0 when it does not know it; the rate then stays at 60, which
        // also keeps the division below from dividing by zero.
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
            rate = mode.refresh_rate;
        }
        periodNs = 1000000000ull / static_cast<uint64_t>(rate);
        last = SDL_GetPerformanceCounter();
    }

    void afterPresent() {
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const uint64_t now = SDL_GetPerformanceCounter();
        const uint64_t elapsedNs = (now - last) * 1000000000ull / frequency;
        // A swap that waited for the display took most of a period already.
        if (elapsedNs + periodNs / 8 < periodNs) {
            // At 60 Hz the period is 16666666 ns, and the pacer sleeps only if less than about
            // 14.58 ms, seven eighths of it, have passed. After 5 ms the rest is 11666666 ns,
            // which is cut to 11 ms, so the requested delay does not exceed the period.
            const uint64_t restMs = (periodNs - elapsedNs) / 1000000ull;
            if (restMs > 0) {
                SDL_Delay(static_cast<Uint32>(restMs));
            }
        }
        // Read again after the sleep, so that the next measurement covers only the next frame and
        // not this wait.
        last = SDL_GetPerformanceCounter();
    }

private:
    uint64_t periodNs = 0;
    uint64_t last = 0;
};

// The game over the open window until it quits; then the world in play is
// saved. 0 after a clean quit whose save succeeded.
int _play(Window& window, std::unique_ptr<AppPlatform_Linux> platform,
          const AppMain_Linux::ClientMaker& makeClient, const WindowHost_Linux::Options& options) {
    // The app is local to this function, so it is destroyed on return, while the caller's window
    // and GL context still exist.
    AppMain_Linux app(std::move(platform), std::make_unique<PlatformInput_Linux>(), makeClient);
    if (options.isStartMenu) {
        app.setStartMenuTest(options.isStartMenu);
    }
    // Sizes and input are set up before the app is marked ready, so the first update already has
    // them.
    window.refresh(app, true);
    app.setReady();
    FramePacer pacer(window.window);
    bool announced = false;
    bool running = true;
    while (running) {
        SDL_Event event;
        // The whole event queue is emptied before each frame, so several events in one period do
        // not lag behind by a frame each.
        while (SDL_PollEvent(&event) != 0) {
            _dispatch(event, window, app);
        }
        // The flag only asks the app to quit. The loop itself ends when update() returns false, so
        // a signal and a closed window take the same way out to the save below.
        if (options.stop != nullptr && options.stop->load()) {
            app.quit();
        }
        // Until the app is ready, the loop goes on taking events and looking at the stop flag, but
        // draws and presents nothing.
        if (!app.isReady()) {
            continue;
        }
        window.beginFrame();
        // The result is kept rather than acted on at once: the last frame is still presented, and
        // afterFrame still runs for it.
        running = app.update();
        window.present();
        pacer.afterPresent();
        if (!announced) {
            announced = true;
            _say(options.out, "The game window is open: close it, or press Ctrl-C, to quit.");
        }
        if (options.afterFrame) {
            options.afterFrame(app);
        }
    }
    std::string line;
    // Reached on every way out of the loop. The line the save fills in goes to the error stream if
    // the save failed, otherwise to the normal output unless it is empty.
    const StorageStatus saved = app.saveWorld(&line);
    if (!saved.isOk()) {
        _say(options.err, "kubrin: " + line);
        return 1;
    }
    if (!line.empty()) {
        _say(options.out, line);
    }
    return 0;
}

} // namespace

uint32_t WindowHost_Linux::findPciVendorId() {
    for (int card = 0; card < 8; ++card) {
        std::ifstream in("/sys/class/drm/card" + std::to_string(card) + "/device/vendor");
        std::string text;
        // A card that does not exist fails the read and the search moves on to the next number, so
        // gaps in the numbering do no harm.
        if (in >> text) {
            // Base 16 accepts the text with or without its 0x prefix: "0x1234" gives 4660. Text
            // that is not a number gives 0 and is passed over like a missing card.
            const unsigned long id = std::strtoul(text.c_str(), nullptr, 16);
            if (id != 0 && id <= 0xFFFFFFFFul) {
                return static_cast<uint32_t>(id);
            }
        }
    }
    return 0;
}

int WindowHost_Linux::run(const AppMain_Linux::ClientMaker& makeClient, const Options& options) {
    // The stop flag serves SIGINT and SIGTERM; SDL keeps its hands off them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::string noDisplay;
    // With none of the three variables set, SDL is not even initialized, and the message can name
    // what is missing. Setting SDL_VIDEODRIVER alone is enough to get past this test.
    if (_environment("SDL_VIDEODRIVER").empty() && _environment("DISPLAY").empty() &&
        _environment("WAYLAND_DISPLAY").empty()) {
        noDisplay = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        noDisplay = SDL_GetError();
    } else if (!_isRealDisplay(SDL_GetCurrentVideoDriver())) {
        noDisplay = "no display answered";
    }
    if (!noDisplay.empty()) {
        _say(options.err, "kubrin: there is no display to open the game window on (" + noDisplay +
                              "); to host a world without a window, run: kubrin --headless [world name] "
                              "[cores N] [--ticks N]");
        // Also covers the case where SDL_Init succeeded but only a window-less driver answered.
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        // The inner block makes the window's destructor run before SDL_Quit(), which would
        // otherwise shut down the video system under a live window and context.
        Window window;
        std::string error;
        if (!window.open(options, error)) {
            _say(options.err, "kubrin: " + error);
            status = 1;
        } else {
            auto platform = std::make_unique<AppPlatform_Linux>(options.platform);
            // These strings come from the current GL context, so this has to follow a successful
            // open().
            platform->setGraphics(_glString(GL_VERSION), window.device->getAdapterDescription(),
                                  window.device->getVendorName());
            platform->setScreenSize(window.device->getDisplayLongSide(),
                                    window.device->getDisplayShortSide());
            const std::vector<StartupDataCheck::Problem> problems = StartupDataCheck::run(*platform);
            // Each problem is reported, but only an essential one keeps the game from starting.
            for (const StartupDataCheck::Problem& problem : problems) {
                _say(options.err, StartupDataCheck::describe(problem));
            }
            if (StartupDataCheck::anyEssential(problems)) {
                _say(options.err, "kubrin: the data folder is " + platform->getAssetRoot() +
                                      " (KUBRIN_ASSET_ROOT names another); make build draws its pictures");
                status = 1;
            } else {
                status = _play(window, std::move(platform), makeClient, options);
            }
        }
    }
    SDL_Quit();
    return status;
}
