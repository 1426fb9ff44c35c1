#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Social {

// The signed-in platform user.
//
// Stand-in until the platform's online services exist: offline, nobody is
// signed in and a sign-in completes at once with false.
//
// Frame thread only.
class UserManager {
public:
    virtual ~UserManager() = default;

    virtual void signIn(std::function<void(bool)> completion) {
        if (completion) {
            completion(false);
        }
    }
    virtual bool isSignedIn() const { return false; }
    // "" while nobody is signed in.
    virtual std::string getGamertag() const { return {}; }
    // The local profile holds every privilege (252 is communications).
    virtual bool hasPrivilege(int32_t privilege) const {
        (void)privilege;
        return true;
    }
    // Runs the callbacks queued for the main thread.
    virtual void tick() {}
};

namespace Telemetry {

// Queue and dispatcher of gameplay events.
//
// Stand-in until the platform's online services exist: nothing to send.
class EventManager {
public:
    virtual ~EventManager() = default;
    virtual void update() {}
};

} // namespace Telemetry

} // namespace Social
