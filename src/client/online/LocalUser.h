#pragma once

#include "client/online/LocalProfile.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Social {

// The offline user kit's user: the local profile, signed in and out on a
// thread of the kit's own, as an online kit completes its operations on its
// threads. Completions and the sign-out handler run on that thread.
//
// The queries are for any thread; the rest for the thread that owns the
// object (the frame thread).
class LocalUser {
public:
    using Completion = std::function<void(bool success)>;

    // `profile` is read at each sign-in, on the kit's thread; without one
    // every sign-in is refused.
    explicit LocalUser(LocalProfile::Source profile);
    ~LocalUser();
    LocalUser(const LocalUser&) = delete;
    LocalUser& operator=(const LocalUser&) = delete;

    // Both read the profile: the user is signed in under its name when the
    // profile can sign in, and signed out otherwise. The interactive form
    // asks nothing more of the player offline.
    void signInSilently(Completion done);
    void signInWithUI(Completion done);
    // A signed-in user signs out: the handler runs for it. Nothing for a user
    // who is not signed in.
    void signOut();
    // Called on the kit's thread after each completed sign-out.
    void setSignOutHandler(std::function<void()> handler);
    // Stops the kit's thread (destruction does too): operations not run yet
    // are dropped, later ones are never run, and no completion or handler
    // runs once it returns. Not from the kit's thread.
    void stop();

    // The profile's texts as the last successful sign-in read them; empty
    // while not signed in.
    bool isSignedIn() const;
    std::wstring getGamertag() const;
    std::wstring getPrivileges() const;

private:
    void _post(std::function<void()> job);
    void _run();
    void _signIn(const Completion& done);

    const LocalProfile::Source profile;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs; // guarded by `mutex`
    bool stopping = false;                  // guarded by `mutex`
    bool signedIn = false;                  // guarded by `mutex`
    std::wstring gamertag;                  // guarded by `mutex`
    std::wstring privileges;                // guarded by `mutex`
    std::function<void()> signOutHandler;   // guarded by `mutex`
    std::thread thread;
};

} // namespace Social
