#include "client/online/UserManager.h"

#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Social::LocalProfile;
using Social::SignInResult;

// A profile the test changes while the kit's thread reads it.
class SharedProfile {
public:
    explicit SharedProfile(std::string name, std::string privileges = LocalProfile::kDefaultPrivileges) {
        set(std::move(name), std::move(privileges));
    }
    void set(std::string name, std::string privileges = LocalProfile::kDefaultPrivileges) {
        std::lock_guard<std::mutex> lock(mutex);
        profile.name = std::move(name);
        profile.privileges = std::move(privileges);
    }
    LocalProfile::Source source() {
        return [this] {
            std::lock_guard<std::mutex> lock(mutex);
            return profile;
        };
    }

private:
    std::mutex mutex;
    LocalProfile profile;
};

class UserManagerTest : public ::testing::Test {
protected:
    // Ticks until `done` holds: the kit answers on its own thread.
    template <typename Done>
    void tickUntil(Social::UserManager& users, Done done) {
        Deadline::waitUntil(done, [&] {
            users.tick();
            std::this_thread::yield();
        });
    }
    // The result of one sign-in, silent or through the account interface.
    SignInResult signIn(Social::UserManager& users, bool withUI) {
        bool answered = false;
        SignInResult result = SignInResult::Success;
        auto completion = [&](SignInResult got) {
            answered = true;
            result = got;
        };
        if (withUI) {
            users.signInWithUI(completion);
        } else {
            users.signIn(completion);
        }
        tickUntil(users, [&] { return answered; });
        return result;
    }

    std::vector<std::string> log;
};

TEST_F(UserManagerTest, ASignInCompletesInTickAfterTheSignedInHandling) {
    SharedProfile profile("Ada");
    Social::UserManager users(profile.source());
    users.tick(); // an empty queue: nothing
    EXPECT_EQ(users.getGamertag(), "");
    EXPECT_FALSE(users.hasPrivilege(252)) << "no user yet";
    users.setPresence("Survival");
    EXPECT_EQ(users.getPresence(), "") << "no context to publish it to";
    users.addSignInCallback([this] { log.push_back("first"); });
    users.addSignInCallback([this] { log.push_back("second"); });
    users.addSignOutCallback([this] { log.push_back("signed out"); });

    const std::thread::id frame = std::this_thread::get_id();
    std::thread::id answeredOn;
    users.signIn([&](SignInResult result) {
        answeredOn = std::this_thread::get_id();
        log.push_back("completion " + std::to_string(static_cast<int32_t>(result)));
    });
    ASSERT_NE(users.getUser(), nullptr);
    Deadline::waitUntil([&] { return users.getUser()->isSignedIn(); }, [] { std::this_thread::yield(); });
    EXPECT_TRUE(log.empty()) << "nothing reaches the game outside its tick";
    tickUntil(users, [&] { return !log.empty(); });
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "completion 0"}));
    EXPECT_EQ(answeredOn, frame);
    EXPECT_EQ(users.getGamertag(), "Ada");
    EXPECT_TRUE(users.isSignedIn());
    ASSERT_NE(users.getLiveContext(), nullptr);
    EXPECT_EQ(users.getPresence(), "Menus");
    EXPECT_EQ(users.getLiveContext()->getPresence().serviceConfigurationId,
              Social::LocalLiveContext::kServiceConfigurationId);
    users.setPresence("Creative");
    EXPECT_EQ(users.getPresence(), "Creative");

    // The context stays for later sign-ins; the name is read from the user
    // each time.
    const auto context = users.getLiveContext();
    profile.set("Wren");
    log.clear();
    EXPECT_EQ(signIn(users, true), SignInResult::Success);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(users.getLiveContext(), context);
    EXPECT_EQ(users.getGamertag(), "Wren");
    EXPECT_EQ(users.getPresence(), "Menus");
}

// A profile without a usable name refuses: 2 for the silent sign-in, 1 for
// the account interface, and nothing signed in. Named, it signs in through
// the account interface.
TEST_F(UserManagerTest, ARefusingProfileAnswersTwoSilentlyAndOneThroughTheInterface) {
    SharedProfile profile("");
    Social::UserManager users(profile.source());
    users.addSignInCallback([this] { log.push_back("signed in"); });
    for (const char* name : {"", "Ada!", "Seventeen letters"}) {
        SCOPED_TRACE(name);
        profile.set(name);
        EXPECT_EQ(signIn(users, false), SignInResult::SilentFailed);
        EXPECT_EQ(signIn(users, true), SignInResult::InteractiveFailed);
        EXPECT_FALSE(users.isSignedIn());
        EXPECT_EQ(users.getGamertag(), "");
        EXPECT_FALSE(users.hasPrivilege(252));
        EXPECT_EQ(users.getLiveContext(), nullptr);
    }
    EXPECT_TRUE(log.empty());
    profile.set("Ada");
    EXPECT_EQ(signIn(users, true), SignInResult::Success);
    EXPECT_EQ(log, std::vector<std::string>{"signed in"});

    // Without a profile at all every sign-in is refused too.
    Social::UserManager nobody;
    EXPECT_EQ(signIn(nobody, false), SignInResult::SilentFailed);
}

TEST_F(UserManagerTest, PrivilegesAreTheDecimalIdsOfTheProfilesText) {
    struct Case {
        const char* text;
        std::vector<int32_t> granted;
        std::vector<int32_t> refused;
    };
    const std::vector<Case> cases = {
        {"252 254", {252, 254}, {25, 2, 0, 253}},
        {"254", {254}, {252}},
        {"", {}, {0, 252}},
        {"252  254", {252, 254}, {0}}, // the empty piece names nothing
        {"x252 254 12a", {254}, {252, 12}},
        // Past the int32 range: no id, however it would wrap.
        {"4294967548 2147483647", {2147483647}, {252, -4}},
        {"4294967292", {}, {-4, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SharedProfile profile("Ada", c.text);
        Social::UserManager users(profile.source());
        ASSERT_EQ(signIn(users, false), SignInResult::Success);
        for (const int32_t id : c.granted) {
            EXPECT_TRUE(users.hasPrivilege(id)) << id;
        }
        for (const int32_t id : c.refused) {
            EXPECT_FALSE(users.hasPrivilege(id)) << id;
        }
    }
}

// After a sign-out the manager signs in again silently: a profile that still
// signs in gets the sign-in callbacks, one that refuses the sign-out ones,
// which its completion queues during the same tick.
TEST_F(UserManagerTest, ASignOutSignsInAgainOrCallsTheSignOutCallbacks) {
    SharedProfile profile("Ada");
    Social::UserManager users(profile.source());
    users.addSignInCallback([this] { log.push_back("signed in"); });
    users.addSignOutCallback([this] { log.push_back("signed out 1"); });
    users.addSignOutCallback([this] { log.push_back("signed out 2"); });
    ASSERT_EQ(signIn(users, false), SignInResult::Success);

    log.clear();
    users.getUser()->signOut();
    tickUntil(users, [&] { return !log.empty(); });
    EXPECT_EQ(log, std::vector<std::string>{"signed in"});
    EXPECT_TRUE(users.isSignedIn());

    log.clear();
    profile.set("");
    users.getUser()->signOut();
    tickUntil(users, [&] { return !log.empty(); });
    EXPECT_EQ(log, (std::vector<std::string>{"signed out 1", "signed out 2"}));
    EXPECT_FALSE(users.isSignedIn());
    EXPECT_EQ(users.getGamertag(), "");

    // A user who is not signed in has nothing to sign out of.
    log.clear();
    users.getUser()->signOut();
    profile.set("Ada");
    EXPECT_EQ(signIn(users, false), SignInResult::Success);
    EXPECT_EQ(log, std::vector<std::string>{"signed in"});
}

// A manager that goes while its kit is still signing in stops the kit first:
// no reaction reaches a queue that is gone.
TEST_F(UserManagerTest, GoingWhileASignInRunsIsSafe) {
    SharedProfile profile("Ada");
    for (int32_t round = 0; round < 20; ++round) {
        Social::UserManager users(profile.source());
        users.signIn([this](SignInResult) { log.push_back("answered"); });
        users.signInWithUI([this](SignInResult) { log.push_back("answered"); });
    }
    EXPECT_TRUE(log.empty()) << "answers only come in a tick";
}

} // namespace
