#include "linux/HeadlessHost.h"

#include "linux/AppPlatform_Linux.h"
#include "support/TempFolder.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/WorldSummary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

AppPlatform_Linux::Settings settingsFor(const TempFolder& storage) {
    AppPlatform_Linux::Settings settings;
    settings.storageRoot = storage.path;
    return settings;
}

} // namespace

TEST(HeadlessHostTest, HostsTheWorldOfANameAndPicksItUpAgain) {
    TempFolder storage;
    AppPlatform_Linux platform(settingsFor(storage));
    {
        HeadlessHost host(platform, {.worldName = "Test World", .workerCount = 2});
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_EQ(host.getWorldId(), "Test_World");
        host.tickNow(300);
        EXPECT_EQ(host.getLevel()->getTime(), 300);
    }
    {
        HeadlessHost host(platform, {.worldName = "Test World", .workerCount = 1});
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        EXPECT_EQ(host.getWorldId(), "Test_World");
        EXPECT_EQ(host.getLevel()->getTime(), 300) << "the clock was saved on the way out";
        EXPECT_EQ(host.getLevel()->getLevelData().worldStartCount, -3);
    }
    std::vector<WorldSummary> worlds;
    ExternalFileLevelStorageSource(storage.path).getLevelList(worlds);
    ASSERT_EQ(worlds.size(), 1u);
    EXPECT_EQ(worlds[0].name, "Test World");
}

TEST(HeadlessHostTest, ANewWorldNeverTakesAnotherWorldsFolder) {
    TempFolder storage;
    AppPlatform_Linux platform(settingsFor(storage));
    // A folder of that name that is no world.
    const std::string taken = storage.path + ExternalFileLevelStorageSource::kWorldsFolder + "/World";
    std::filesystem::create_directories(taken);
    std::ofstream(taken + "/notes.txt") << "keep";
    HeadlessHost host(platform, {.workerCount = 1});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(host.getWorldId(), "World-2");
    EXPECT_TRUE(std::filesystem::exists(taken + "/notes.txt"));
}

TEST(HeadlessHostTest, FolderNames) {
    EXPECT_EQ(HeadlessHost::folderNameFor("My World"), "My_World");
    EXPECT_EQ(HeadlessHost::folderNameFor("../etc"), "___etc");
    EXPECT_EQ(HeadlessHost::folderNameFor("//"), "World");
    EXPECT_EQ(HeadlessHost::folderNameFor(""), "World");
    EXPECT_EQ(HeadlessHost::folderNameFor("a-b_c9"), "a-b_c9");
}
