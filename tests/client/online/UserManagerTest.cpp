#include "client/online/UserManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UserManagerTest, TheLocalProfileSignsInAtOnceUnderThePlayersName) {
    Social::UserManager users;
    std::string name = "Rowan";
    users.setProfileName([&name] { return name; });
    EXPECT_FALSE(users.isSignedIn());
    EXPECT_EQ(users.getGamertag(), "");
    users.setPresence("Survival");
    EXPECT_EQ(users.getPresence(), "") << "nobody to publish it for";

    int completions = 0;
    users.signIn([&completions](bool success) {
        EXPECT_TRUE(success);
        ++completions;
    });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(users.isSignedIn());
    EXPECT_EQ(users.getGamertag(), "Rowan");
    name = "Wren";
    EXPECT_EQ(users.getGamertag(), "Wren");
    EXPECT_TRUE(users.hasPrivilege(252));
    // Signed in, the user is in the menus until a game says otherwise.
    EXPECT_EQ(users.getPresence(), "Menus");
    users.setPresence("Creative");
    EXPECT_EQ(users.getPresence(), "Creative");
}

} // namespace
