#pragma once

#include "Core/Threading/UIThreadQueue.h"
#include "client/online/LocalLiveContext.h"
#include "client/online/LocalProfile.h"
#include "client/online/LocalUser.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Social {

enum class SignInResult : int32_t {
    Success = 0,
    // The sign-in with the account interface did not succeed.
    InteractiveFailed = 1,
    // The silent sign-in did not succeed: the player must sign in
    // interactively.
    SilentFailed = 2,
};

// The user of this device, over the offline user kit (LocalUser): signs the
// local profile in, silently or through the account interface, follows its
// sign-outs, answers for its name and privileges and keeps its presence.
// Every result reaches the rest of the game on the frame thread: the kit
// completes on its own thread, and the manager queues each reaction on its
// own queue, which `tick` drains.
//
// Frame thread only; the kit's thread touches nothing but the queue.
class UserManager {
public:
    using Completion = std::function<void(SignInResult)>;

    // `profile` is what each sign-in reads; without one every sign-in is
    // refused.
    explicit UserManager(LocalProfile::Source profile = {});
    // Stops the kit first: no reaction is queued after it.
    virtual ~UserManager();

    // A silent sign-in; `completion` runs in a later `tick` with 0 or 2.
    virtual void signIn(Completion completion);
    // The same through the account interface, with 0 or 1.
    virtual void signInWithUI(Completion completion);
    // Runs every queued reaction in order, those queued meanwhile included.
    virtual void tick();

    // Called in order after every successful sign-in.
    void addSignInCallback(std::function<void()> callback);
    // Called in order when the user signed out and a new silent sign-in
    // failed.
    void addSignOutCallback(std::function<void()> callback);

    // The signed-in profile's name; "" without one.
    virtual std::string getGamertag() const;
    virtual bool isSignedIn() const;
    // Whether the signed-in profile's privilege text names the id; false
    // without a user.
    virtual bool hasPrivilege(int32_t privilege) const;
    // Publishes the user's presence ("Menus", "Creative" or "Survival") to
    // the context; nothing before the first successful sign-in.
    virtual void setPresence(const std::string& id);
    // The presence last published; "" without a context.
    std::string getPresence() const;

    // Empty until the first successful sign-in, then kept.
    std::shared_ptr<LocalLiveContext> getLiveContext() const { return liveContext; }
    // The kit's user; empty until the first sign-in.
    const std::shared_ptr<LocalUser>& getUser() const { return user; }

private:
    void _signIn(bool withUI, Completion completion);
    void _onSignedIn();
    void _onSignedOut();

    const LocalProfile::Source profile;
    std::shared_ptr<LocalUser> user;
    std::shared_ptr<LocalLiveContext> liveContext;
    UIThreadQueue mainThreadQueue;
    std::vector<std::function<void()>> signInCallbacks;
    std::vector<std::function<void()>> signOutCallbacks;
};

} // namespace Social
