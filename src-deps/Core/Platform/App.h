#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "util/ArgumentToken.h"

#include <cstdint>
#include <string>
#include <vector>

class AppPlatform;

// The host's record through which the application reaches the current
// platform; the host may replace the platform in it at any time.
struct AppPlatformHolder {
    AppPlatform* platform = nullptr;
};

// The base of the application object, through whose hooks the host drives
// the game: start-up, the per-frame update, the window size, the back action
// and the keyboard text. It keeps the command line and the quit flag the host
// asks after every frame. A listener that starts unregistered: the host
// registers it with priority 0.0 once `init` has returned.
//
// User-interface thread only.
class App : public AppPlatformListener {
public:
    // Joins the arguments in order, each followed by one space, and splits
    // the line with Util::tokenizeArguments (double quotes group). The first byte of the line
    // is not looked at, so the first token is the program name without its
    // first character.
    App(int argc, const char* const* argv);
    ~App() override;

    // Called once by the host after construction.
    virtual void init() {}
    // The platform in the holder; null without a holder.
    virtual AppPlatform* getPlatform() const;
    virtual void muteAudio() {}
    virtual void unmuteAudio() {}
    // The keyboard box's text.
    virtual void setTextboxText(const std::string& /*text*/) {}
    // Once per displayed frame.
    virtual void update() {}
    // The window's size in pixels and its scale.
    virtual void setSize(int32_t /*width*/, int32_t /*height*/, float /*scale*/) {}
    // Sets the quit flag; the host ends the application after this frame.
    // Nothing clears it.
    virtual void quit();
    virtual bool wantToQuit() const;
    // The system's back action; true when handled.
    virtual bool handleBack(bool /*flag*/) { return false; }

    // The token after the first token whose text is `name` (numbers are never
    // names); null when `name` is absent or only the last token: with
    // "cores 4", "cores" gives "4".
    const ArgumentToken* findArgument(const std::string& name) const;
    const std::string& getCommandLine() const { return commandLine; }
    const std::vector<ArgumentToken>& getArguments() const { return arguments; }

    void setPlatformHolder(AppPlatformHolder* holder) { platformHolder = holder; }
    // Set by the host once `init` has returned.
    bool isInitialised() const { return initialised; }
    void setInitialised(bool value) { initialised = value; }

private:
    bool initialised = false;
    bool quitRequested = false;
    AppPlatformHolder* platformHolder = nullptr;
    std::string commandLine;
    std::vector<ArgumentToken> arguments;
};
