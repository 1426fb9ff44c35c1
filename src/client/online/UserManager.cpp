/*
 * Signs the local user in and out and passes each outcome to the game through mainThreadQueue. The
 * LocalUser reports on its own thread, where the handlers only push a task; tick later runs the
 * tasks, which change the state and call the callbacks. A sign-out first leads to a silent
 * sign-in, and only its failure reaches the sign-out callbacks.
 */
#include "client/online/UserManager.h"

#include "util/Util.h"

#include <utility>

namespace Social {

namespace {

constexpr const char* kMenusPresence = "Menus";

} // namespace

UserManager::UserManager(LocalProfile::Source profile) : profile(std::move(profile)) {}

UserManager::~UserManager() {
    // The kit's thread pushes onto the queue: it stops before the queue goes.
    if (user != nullptr) {
        user->stop();
    }
}

void UserManager::signIn(Completion completion) {
    _signIn(false, std::move(completion));
}

void UserManager::signInWithUI(Completion completion) {
    _signIn(true, std::move(completion));
}

// The user is created once, on the first sign-in of either kind, and its sign-out handler is set
// before the first attempt starts.
void UserManager::_signIn(bool withUI, Completion completion) {
    if (user == nullptr) {
        user = std::make_shared<LocalUser>(profile);
        user->setSignOutHandler([this] { mainThreadQueue.push([this] { _onSignedOut(); }); });
    }
    const SignInResult failure = withUI ? SignInResult::InteractiveFailed : SignInResult::SilentFailed;
    // Runs on the kit's thread, so it touches nothing but the queue; the completion may be empty
    // and is tested before the call.
    LocalUser::Completion done = [this, failure, completion = std::move(completion)](bool success) {
        if (!success) {
            mainThreadQueue.push([completion, failure] {
                if (completion) {
                    completion(failure);
                }
            });
            return;
        }
        mainThreadQueue.push([this, completion] {
            // The sign-in callbacks run before the caller's completion, which therefore finds the
            // context made.
            _onSignedIn();
            if (completion) {
                completion(SignInResult::Success);
            }
        });
    };
    if (withUI) {
        user->signInWithUI(std::move(done));
    } else {
        user->signInSilently(std::move(done));
    }
}

// The context is made before setPresence, which does nothing without one. A later sign-in keeps
// the context but sets the presence back to "Menus".
void UserManager::_onSignedIn() {
    if (liveContext == nullptr) {
        liveContext = std::make_shared<LocalLiveContext>();
    }
    setPresence(kMenusPresence);
    // By index: a callback may add another.
    for (size_t i = 0; i < signInCallbacks.size(); ++i) {
        // A copy, because a callback that adds another can reallocate the vector and destroy the
        // function being run.
        const std::function<void()> callback = signInCallbacks[i];
        if (callback) {
            callback();
        }
    }
}

void UserManager::_onSignedOut() {
    // A user signed in again silently gets the signed-in handling instead.
    signIn([this](SignInResult result) {
        if (result == SignInResult::Success) {
            return;
        }
        // Queued once more, so the callbacks run as a task of their own, after those already
        // waiting.
        mainThreadQueue.push([this] {
            for (size_t i = 0; i < signOutCallbacks.size(); ++i) {
                const std::function<void()> callback = signOutCallbacks[i];
                if (callback) {
                    callback();
                }
            }
        });
    });
}

// Without this call no completion or callback ever runs, since the handlers only queue them.
void UserManager::tick() {
    (void)mainThreadQueue.drain();
}

void UserManager::addSignInCallback(std::function<void()> callback) {
    signInCallbacks.push_back(std::move(callback));
}

void UserManager::addSignOutCallback(std::function<void()> callback) {
    signOutCallbacks.push_back(std::move(callback));
}

std::string UserManager::getGamertag() const {
    return user != nullptr ? Util::toNarrow(user->getGamertag()) : std::string();
}

bool UserManager::isSignedIn() const {
    return user != nullptr && user->isSignedIn();
}

bool UserManager::hasPrivilege(int32_t privilege) const {
    if (user == nullptr) {
        return false;
    }
    // Whole pieces are compared as numbers: in "12 34" the id 34 is found, but 3 is not.
    for (const std::string& piece : Util::splitBySpace(Util::toNarrow(user->getPrivileges()))) {
        int32_t id = 0;
        // An empty piece (two blanks in a row) names no id.
        if (!piece.empty() && Util::parseDecimal(piece, id) == 0 && id == privilege) {
            return true;
        }
    }
    return false;
}

void UserManager::setPresence(const std::string& id) {
    if (liveContext == nullptr) {
        return;
    }
    liveContext->setPresence({liveContext->getServiceConfigurationId(), Util::toWide(id)});
}

std::string UserManager::getPresence() const {
    return liveContext != nullptr ? Util::toNarrow(liveContext->getPresence().presenceId) : std::string();
}

} // namespace Social
