#pragma once

#include "client/KubrinClient.h"
#include "client/online/UserManager.h"
#include "support/Deadline.h"

#include <thread>

// Runs the client's user manager until the start's silent sign-in has
// signed the local profile in, as the first ticks of a game do: the kit
// answers on its own thread, and what a test checks next (the telemetry
// log, the chat's privilege) may depend on the user being signed in. A
// storage without a profile always signs in, under the options' name.
inline void waitForStartSignIn(KubrinClient& client) {
    Social::UserManager* users = client.getUserManager();
    if (users == nullptr) {
        return;
    }
    Deadline::waitUntil([&] { return users->getLiveContext() != nullptr; },
                        [&] {
                            users->tick();
                            std::this_thread::yield();
                        });
}
