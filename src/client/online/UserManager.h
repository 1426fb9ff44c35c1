#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Social {

// The platform user: offline, a local profile that signs in at once, named
// after the player and holding every privilege.
//
// Frame thread only.
class UserManager {
public:
    virtual ~UserManager() = default;

    // The profile's name, read when asked for; "" without one.
    void setProfileName(std::function<std::string()> name) { profileName = std::move(name); }

    virtual void signIn(std::function<void(bool)> completion) {
        signedIn = true;
        setPresence("Menus");
        if (completion) {
            completion(true);
        }
    }
    virtual bool isSignedIn() const { return signedIn; }
    // "" while nobody is signed in.
    virtual std::string getGamertag() const {
        return signedIn && profileName ? profileName() : std::string();
    }
    // The local profile holds every privilege (252 is communications).
    virtual bool hasPrivilege(int32_t privilege) const {
        (void)privilege;
        return true;
    }
    // Runs the callbacks queued for the main thread.
    virtual void tick() {}
    // The user's presence ("Menus", "Creative" or "Survival"), kept here;
    // nothing while nobody is signed in.
    virtual void setPresence(const std::string& id) {
        if (signedIn) {
            presence = id;
        }
    }
    const std::string& getPresence() const { return presence; }

private:
    std::function<std::string()> profileName;
    bool signedIn = false;
    std::string presence;
};

} // namespace Social
