#pragma once

class AppPlatform;

// Receives the host's life-cycle events. A listener registers itself with
// the process-wide platform (priority 1.0) when it is constructed and
// unregisters when it is destroyed; the events do nothing unless overridden.
// Events arrive on the user-interface thread, never in the middle of a frame.
// Not copyable: a copy would be a second registration nobody removes.
class AppPlatformListener {
public:
    AppPlatformListener();
    virtual ~AppPlatformListener();
    AppPlatformListener(const AppPlatformListener&) = delete;
    AppPlatformListener& operator=(const AppPlatformListener&) = delete;

    // Memory is low: release what can be rebuilt.
    virtual void onLowMemory() {}
    // The app is being suspended: save, and release device resources.
    virtual void onAppSuspended() {}
    virtual void onAppResumed() {}
    // The window was hidden.
    virtual void onAppFocusLost() {}
    // The window became visible.
    virtual void onAppFocusGained() {}

    // The platform this listener is registered with, or null.
    AppPlatform* getRegisteredPlatform() const { return platform; }

protected:
    struct Unregistered {};
    // Starts unregistered; the owner registers it later (the application
    // object is registered by the host once it has started).
    explicit AppPlatformListener(Unregistered) {}

private:
    friend class AppPlatform;
    AppPlatform* platform = nullptr;
};
