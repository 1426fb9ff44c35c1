#include "client/online/LocalProfile.h"

#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Social::LocalProfile;

// A missing file is written under the default name, then read as it stands
// at each read: a renamed or emptied profile shows at the next sign-in.
TEST(LocalProfileTest, TheFileIsMadeOnceThenReadAtEachSignIn) {
    TempFolder folder;
    const std::string path = folder / "profile.txt";
    const LocalProfile::Source source = LocalProfile::fromFile(path, "Rowan");

    LocalProfile first = source();
    EXPECT_EQ(first.name, "Rowan");
    EXPECT_EQ(first.privileges, "252 254");
    EXPECT_TRUE(first.canSignIn());
    EXPECT_EQ(readFile(path), "name:Rowan\nprivileges:252 254\n");

    writeFile(path, "privileges:254\nname:Wren\nother:1\n");
    LocalProfile renamed = source();
    EXPECT_EQ(renamed.name, "Wren");
    EXPECT_EQ(renamed.privileges, "254");

    writeFile(path, "name:Ada\n");
    EXPECT_EQ(source().privileges, "252 254") << "no privileges line keeps the default";
    writeFile(path, "name:\n");
    EXPECT_FALSE(source().canSignIn()) << "a profile without a name";
    writeFile(path, "name:Ada;rm\n");
    EXPECT_FALSE(source().canSignIn()) << "not a player's name";
    EXPECT_EQ(readFile(path), "name:Ada;rm\n") << "a profile that is there is never rewritten";
}

// A profile file that is a folder reads as no profile: it refuses, and
// nothing is written over it.
TEST(LocalProfileTest, AnUnreadableProfileRefuses) {
    TempFolder folder;
    const std::string path = folder / "profile.txt";
    std::filesystem::create_directories(path);
    EXPECT_FALSE(LocalProfile::fromFile(path, "Rowan")().canSignIn());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

} // namespace
