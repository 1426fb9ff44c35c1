// The test environment's model of crashes and its injected errors: what the
// database tests conclude is only as good as this.

#include "support/FaultInjectionEnv.h"

#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Crash = FaultInjectionEnv::Crash;

namespace {

std::unique_ptr<leveldb::WritableFile> create(FaultInjectionEnv& env, const std::string& path) {
    leveldb::WritableFile* file = nullptr;
    EXPECT_TRUE(env.NewWritableFile(path, &file).ok());
    return std::unique_ptr<leveldb::WritableFile>(file);
}

// Creates the file with durable bytes and closes it.
void writeFile(FaultInjectionEnv& env, const std::string& path, const std::string& bytes) {
    auto file = create(env, path);
    EXPECT_TRUE(file->Append(bytes).ok());
    EXPECT_TRUE(file->Sync().ok());
    EXPECT_TRUE(file->Close().ok());
}

// Creates the file with `synced` made durable and `unsynced` after it; the
// file stays open, as closing it would sync the rest.
std::unique_ptr<leveldb::WritableFile> writeOpenFile(FaultInjectionEnv& env, const std::string& path,
                                                     const std::string& synced, const std::string& unsynced) {
    auto file = create(env, path);
    EXPECT_TRUE(file->Append(synced).ok());
    EXPECT_TRUE(file->Sync().ok());
    EXPECT_TRUE(file->Append(unsynced).ok());
    return file;
}

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

} // namespace

TEST(FaultInjectionEnvTest, PowerCutKeepsOnlyWhatWasSynced) {
    TempFolder folder;
    writeFile(folder / "removed", "removed bytes"); // made outside: durable as it is
    FaultInjectionEnv env;
    const auto a = writeOpenFile(env, folder / "a", "synced", " unsynced");
    auto fresh = create(env, folder / "fresh"); // never synced: its name is not durable
    ASSERT_TRUE(fresh->Append("bytes").ok());
    ASSERT_TRUE(env.RemoveFile(folder / "removed").ok()); // no folder sync follows
    env.cutPower();
    env.restart(Crash::LoseUnsynced, 1);

    EXPECT_EQ(readFile(folder / "a"), "synced");
    EXPECT_FALSE(exists(folder / "fresh"));
    EXPECT_EQ(readFile(folder / "removed"), "removed bytes");

    // What survived is durable now: the next cut keeps it.
    env.cutPower();
    env.restart(Crash::LoseUnsynced, 2);
    EXPECT_EQ(readFile(folder / "a"), "synced");
}

TEST(FaultInjectionEnvTest, PartialCrashesKeepAPrefixOfTheChanges) {
    // After the folder sync: create x, create y, remove x, append to s; none
    // synced. A crash keeps a prefix of the folder changes, and of s its
    // synced bytes and a prefix of the rest.
    const std::set<std::set<std::string>> prefixes = {{"s"}, {"s", "x"}, {"s", "x", "y"}, {"s", "y"}};
    std::set<std::set<std::string>> seen;
    std::set<size_t> lengths;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        TempFolder folder;
        FaultInjectionEnv env;
        auto s = create(env, folder / "s");
        ASSERT_TRUE(s->Append("abc").ok());
        ASSERT_TRUE(s->Sync().ok());
        auto x = create(env, folder / "x");
        auto y = create(env, folder / "y");
        ASSERT_TRUE(env.RemoveFile(folder / "x").ok());
        ASSERT_TRUE(s->Append("defgh").ok());
        env.cutPower();
        env.restart(Crash::LoseSomeUnsynced, seed);

        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
            files.insert(entry.path().filename().string());
        }
        EXPECT_TRUE(prefixes.contains(files));
        seen.insert(files);
        const std::string bytes = readFile(folder / "s");
        EXPECT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes, std::string("abcdefgh").substr(0, bytes.size()));
        lengths.insert(bytes.size());
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_GE(lengths.size(), 3u);
}

TEST(FaultInjectionEnvTest, TornLastWriteKeepsEverythingElse) {
    for (const Crash crash : {Crash::TearLastWrite, Crash::TearLastWriteToZeros}) {
        for (uint32_t seed = 0; seed < 10; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << (crash == Crash::TearLastWrite ? "" : " zeros"));
            TempFolder folder;
            FaultInjectionEnv env;
            const auto partly = writeOpenFile(env, folder / "synced", "12", "345");
            auto last = create(env, folder / "last");
            ASSERT_TRUE(last->Append("abcdefgh").ok());
            env.cutPower();
            env.restart(crash, seed);

            EXPECT_EQ(readFile(folder / "synced"), "12345");
            const std::string torn = readFile(folder / "last");
            const size_t kept = crash == Crash::TearLastWrite ? torn.size() : torn.find('\0');
            EXPECT_LT(kept, 8u);
            EXPECT_EQ(torn.substr(0, kept), std::string("abcdefgh").substr(0, kept));
            if (crash == Crash::TearLastWriteToZeros) {
                EXPECT_EQ(torn.size(), 8u);
                EXPECT_EQ(torn.find_first_not_of('\0', kept), std::string::npos);
            }
        }
    }
    // A last write that was synced is whole.
    TempFolder folder;
    FaultInjectionEnv env;
    writeFile(env, folder / "last", "abcdefgh");
    env.cutPower();
    env.restart(Crash::TearLastWriteToZeros, 7);
    EXPECT_EQ(readFile(folder / "last"), "abcdefgh");
}

// A sync reaches the file, not its name: a file renamed while it is open
// (the key list, written as KEYLIST.new) keeps what it synced after.
TEST(FaultInjectionEnvTest, ASyncAfterARenameKeepsTheRenamedFile) {
    for (const Crash crash : {Crash::LoseUnsynced, Crash::TearLastWriteToZeros}) {
        SCOPED_TRACE(crash == Crash::LoseUnsynced ? "unsynced lost" : "last write torn");
        TempFolder folder;
        FaultInjectionEnv env;
        const auto file = writeOpenFile(env, folder / "list.new", "first", "");
        ASSERT_TRUE(env.RenameFile(folder / "list.new", folder / "list").ok());
        ASSERT_TRUE(file->Append(" second").ok());
        ASSERT_TRUE(file->Sync().ok());
        env.cutPower();
        env.restart(crash, 3);
        EXPECT_EQ(readFile(folder / "list"), "first second");
    }
}

TEST(FaultInjectionEnvTest, FailsTheChosenOperations) {
    struct Case {
        int error;
        bool persistent;
        const char* message;
    };
    for (const Case& c :
         {Case{EIO, false, "Input/output error"}, Case{ENOSPC, true, "No space left on device"}}) {
        SCOPED_TRACE(c.message);
        TempFolder folder;
        FaultInjectionEnv env;
        const uint64_t before = env.operationCount();
        env.failOperation(2, c.error, c.persistent);
        auto file = create(env, folder / "f");               // 1
        const leveldb::Status failed = file->Append("lost"); // 2
        EXPECT_TRUE(failed.IsIOError());
        EXPECT_NE(failed.ToString().find(c.message), std::string::npos) << failed.ToString();
        EXPECT_EQ(env.lastFailure(), "Append " + (folder / "f"));
        EXPECT_EQ(readFile(folder / "f"), "");                       // a failed operation does nothing
        EXPECT_EQ(file->Append("next").ok(), !c.persistent);         // 3
        EXPECT_EQ(env.RemoveFile(folder / "f").ok(), !c.persistent); // 4
        EXPECT_EQ(env.operationCount() - before, 4u);
        EXPECT_EQ(env.failureCount(), c.persistent ? 3u : 1u);
        env.clearFailure();
        std::vector<std::string> children;
        EXPECT_TRUE(env.GetChildren(folder.path, &children).ok());
    }

    // A power cut fails its operation and every later one until the restart.
    TempFolder folder;
    FaultInjectionEnv env;
    env.cutPowerAt(2);
    auto file = create(env, folder / "f");
    EXPECT_FALSE(env.isPowerOut());
    EXPECT_FALSE(file->Append("x").ok());
    EXPECT_TRUE(env.isPowerOut());
    EXPECT_FALSE(file->Sync().ok());
    std::vector<std::string> children;
    EXPECT_FALSE(env.GetChildren(folder.path, &children).ok());
    env.restart(Crash::LoseUnsynced, 1);
    EXPECT_FALSE(env.isPowerOut());
    EXPECT_TRUE(env.GetChildren(folder.path, &children).ok());
}
