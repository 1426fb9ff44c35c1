/*
 * Runs a bundle store on a temporary folder and checks the files it leaves there. Lines go to the
 * bundle numbered current, a rotation raises that number, and takeOldest followed by sent works
 * the queue off from first. Both numbers live in meta.txt as "first current", which is how a
 * second store on the same folder picks up where the first stopped.
 */
#include "client/online/SnoopBundleStore.h"

#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(SnoopBundleStoreTest, BundlesFillUpRotateAndAreSentOldestFirst) {
    TempFolder folder;
    SnoopBundleStore store(folder.path);
    store.appendLine("{\"a\":1}\n");
    EXPECT_EQ(readFile(folder / "bundle0.txt"), "{\"a\":1}\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "meta.txt")) << "written at the first rotation";

    // The line that takes the bundle past the limit goes in whole.
    store.maxBundleBytes = 20;
    const std::string long_line(30, 'x');
    store.appendLine(long_line + "\n");
    // 8 bytes for the first line and 31 for the long one make 39, past the limit of 20, so the
    // append itself rotates and current becomes 1.
    EXPECT_EQ(readFile(folder / "bundle0.txt").size(), 8u + 31u);
    EXPECT_EQ(readFile(folder / "meta.txt"), "0 1");
    store.appendLine("next\n");
    EXPECT_EQ(readFile(folder / "bundle1.txt"), "next\n");

    SnoopBundleStore::Bundle oldest = store.takeOldest();
    ASSERT_NE(oldest.stream, nullptr);
    EXPECT_EQ(oldest.path, folder / "bundle0.txt");
    store.sent(oldest);
    EXPECT_FALSE(std::filesystem::exists(folder / "bundle0.txt"));
    EXPECT_EQ(readFile(folder / "meta.txt"), "1 1");

    // Only the open bundle waits: it is closed so that it can go.
    SnoopBundleStore::Bundle open = store.takeOldest();
    ASSERT_NE(open.stream, nullptr);
    EXPECT_EQ(open.path, folder / "bundle1.txt");
    // Taking the open bundle moves current from 1 to 2, so a line appended during the upload would
    // not land in the file being sent.
    EXPECT_EQ(readFile(folder / "meta.txt"), "1 2");
    store.sent(open);
    EXPECT_EQ(store.takeOldest().stream, nullptr) << "nothing left";

    // A new store carries on from the index file.
    SnoopBundleStore reopened(folder.path);
    EXPECT_EQ(reopened.first, 2);
    EXPECT_EQ(reopened.current, 2);
}

TEST(SnoopBundleStoreTest, KeepsAtMostThirtyBundlesAndSkipsAMissingOne) {
    TempFolder folder;
    SnoopBundleStore store(folder.path);
    for (int i = 0; i < 31; ++i) {
        store.appendLine("r\n");
        store.rotate();
    }
    // 31 rotations bring current to 31, and dropping bundle 0 moves first to 1.
    EXPECT_EQ(store.current - store.first, 30);
    EXPECT_FALSE(std::filesystem::exists(folder / "bundle0.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "bundle1.txt"));

    std::filesystem::remove(folder / "bundle1.txt");
    EXPECT_EQ(store.takeOldest().stream, nullptr);
    EXPECT_EQ(store.first, 2) << "the next attempt moves on";
    EXPECT_NE(store.takeOldest().stream, nullptr);

    // An unreadable index file starts both at 0.
    writeFile(folder / "meta.txt", "garbage");
    SnoopBundleStore fresh(folder.path);
    EXPECT_EQ(fresh.first, 0);
    EXPECT_EQ(fresh.current, 0);
}

} // namespace
