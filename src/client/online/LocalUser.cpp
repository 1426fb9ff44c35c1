#include "client/online/LocalUser.h"

#include "Core/Debug/ThreadName.h"
#include "util/Util.h"

#include <utility>

namespace Social {

LocalUser::LocalUser(LocalProfile::Source profile) : profile(std::move(profile)) {
    thread = std::thread([this] { _run(); });
}

LocalUser::~LocalUser() {
    stop();
}

void LocalUser::stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        dropped.swap(jobs);
    }
    wake.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

void LocalUser::signInSilently(Completion done) {
    _post([this, done = std::move(done)] { _signIn(done); });
}

void LocalUser::signInWithUI(Completion done) {
    _post([this, done = std::move(done)] { _signIn(done); });
}

void LocalUser::signOut() {
    _post([this] {
        std::function<void()> handler;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!signedIn) {
                return;
            }
            signedIn = false;
            gamertag.clear();
            privileges.clear();
            handler = signOutHandler;
        }
        if (handler) {
            handler();
        }
    });
}

void LocalUser::setSignOutHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(mutex);
    signOutHandler = std::move(handler);
}

bool LocalUser::isSignedIn() const {
    std::lock_guard<std::mutex> lock(mutex);
    return signedIn;
}

std::wstring LocalUser::getGamertag() const {
    std::lock_guard<std::mutex> lock(mutex);
    return gamertag;
}

std::wstring LocalUser::getPrivileges() const {
    std::lock_guard<std::mutex> lock(mutex);
    return privileges;
}

void LocalUser::_post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) {
            return;
        }
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void LocalUser::_run() {
    setThreadName("Local profile");
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) {
            return;
        }
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

void LocalUser::_signIn(const Completion& done) {
    const LocalProfile read = profile ? profile() : LocalProfile();
    const bool success = read.canSignIn();
    {
        std::lock_guard<std::mutex> lock(mutex);
        signedIn = success;
        gamertag = success ? Util::toWide(read.name) : std::wstring();
        privileges = success ? Util::toWide(read.privileges) : std::wstring();
    }
    if (done) {
        done(success);
    }
}

} // namespace Social
