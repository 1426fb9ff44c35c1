/*
 * Checks the profiler's per-thread records: the bytes of a dump, when dumps are written, and who
 * gets which record. A record writes its file when it is destroyed, and shutting the profiler down
 * dumps the records it handed out. The output folder and the registry are shared by the whole
 * process, so the fixture sets them up and restores them around each test.
 */
#include "Core/Debug/Profiler.h"

#include "Core/Threading/ThreadId.h"
#include "Core/Threading/WorkerPool.h"
#include "support/FileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

namespace {

class ProfilerTest : public testing::Test {
protected:
    void SetUp() override {
        // Dumps go into this subfolder of the output folder, so it has to exist before a record
        // ends.
        makeFolder(tmp / "profiler");
        Profiler::setOutputFolder(tmp.path);
    }
    void TearDown() override {
        // Shutdown comes first, while the output folder still points at the temporary one. The
        // closing init leaves a working registry for later tests.
        Profiler::shutdown();
        Profiler::setOutputFolder("");
        Profiler::init();
    }

    std::string dumpOf(int32_t threadId) const {
        return tmp.path + "/profiler/profile" + std::to_string(threadId) + ".txt";
    }

    TempFolder tmp;
};

} // namespace

TEST_F(ProfilerTest, DumpLayout) {
    // Held by pointer so that the reset below can destroy it and thereby write the dump.
    auto timer = std::make_unique<PerfTimer>(77);
    timer->addSection(2, "a");
    timer->addSection(1, "bc");
    timer->counter = 5;
    EXPECT_EQ(timer->getDumpPath(), dumpOf(77));
    timer.reset();
    // The layout is a two-byte section count, then each section as a length byte and its name in
    // order of id, then the four-byte counter, high byte first. The length 11 is given because the
    // text contains zero bytes, and the literal is split so that "bc" is not read as part of the
    // hex escape.
    EXPECT_EQ(readFile(dumpOf(77)), std::string("\x00\x02\x02"
                                                "bc"
                                                "\x01"
                                                "a"
                                                "\x00\x00\x00\x05",
                                                11));

    // Sample bits go high bit first; the last byte is padded with zeros.
    PerfTimer samples(78);
    samples.counter = 0x01020304;
    samples.writeSampleBits(0b101, 3);
    samples.writeSampleBits(0x1FF, 9);
    // A name's length has one byte, so 300 characters are cut to 255.
    samples.addSection(0, std::string(300, 'n'));
    const std::string bytes = samples.serialize();
    ASSERT_EQ(bytes.size(), 2u + 1 + 255 + 4 + 2);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x00\x01\xFF", 3));
    // The tail starts at 2 + 1 + 255 = 258. After the counter come the bits 101 and nine ones:
    // 10111111 is BF, and 1111 with four zeros is F0.
    EXPECT_EQ(bytes.substr(258), std::string("\x01\x02\x03\x04\xBF\xF0", 6));
}

TEST_F(ProfilerTest, RecordsPerThreadDumpedAtShutdown) {
    WorkerPool::init(2);
    Profiler::init();
    PerfTimer* mine = Profiler::getThreadRecord();
    ASSERT_NE(mine, nullptr);
    // A second call from the same thread returns the same record.
    EXPECT_EQ(Profiler::getThreadRecord(), mine);
    EXPECT_EQ(mine->getThreadId(), getCurrentThreadId());
    EXPECT_EQ(mine->getThreadName(), "Main Thread");

    int32_t otherId = 0;
    std::thread([&] {
        PerfTimer* other = Profiler::getThreadRecord();
        // A failure leaves only the lambda; otherId then stays 0 and the file check below looks
        // for the wrong dump.
        ASSERT_NE(other, nullptr);
        otherId = other->getThreadId();
        EXPECT_EQ(other->getThreadName(), "");
    }).join();
    EXPECT_NE(otherId, getCurrentThreadId());

    // The other thread has already ended, yet its record is still dumped, so records outlast their
    // threads until shutdown.
    Profiler::shutdown();
    EXPECT_TRUE(std::filesystem::exists(dumpOf(getCurrentThreadId())));
    EXPECT_TRUE(std::filesystem::exists(dumpOf(otherId)));
    EXPECT_EQ(Profiler::getThreadRecord(), nullptr);
    WorkerPool::shutdown();

    // A new registry gives the thread a new record.
    int made = 0;
    Profiler::init([&] {
        ++made;
        return std::make_unique<PerfTimer>(5);
    });
    EXPECT_EQ(Profiler::getThreadRecord()->getThreadId(), 5);
    EXPECT_EQ(Profiler::getThreadRecord()->getThreadId(), 5);
    // Two requests but one call of the maker: it runs only for a thread that has no record yet.
    EXPECT_EQ(made, 1);
}

TEST_F(ProfilerTest, NoRecordsNoFiles) {
    Profiler::init();
    Profiler::shutdown();
    // Starting the registry makes no record by itself; that takes a call of getThreadRecord.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path + "/profiler"));

    // An unwritable folder drops the dump silently.
    Profiler::setOutputFolder(tmp.path + "/missing");
    { PerfTimer lost(9); }
    // The dump does not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(tmp.path + "/missing"));
}
