// A database closed while a compaction writes its tables leaves none of
// them behind half written: the close cuts the compaction off and its
// outputs go, so a later repair finds only whole tables and loses nothing.

#include "world/level/storage/PosixEnv.h"

#include "support/TempFolder.h"
#include "support/TestDatabase.h"

#include <leveldb/db.h>
#include <leveldb/env.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kTableMagic = 0xdb4775248b80fb57ull;

bool isWholeTable(const std::string& path);

// A disk that writes tables slowly, so that compactions take long enough
// for a close to meet one; it counts the half-written tables removed.
class SlowTablesEnv : public leveldb::EnvWrapper {
public:
    SlowTablesEnv() : EnvWrapper(&PosixEnv::getDefault()) {}

    leveldb::Status NewWritableFile(const std::string& name, leveldb::WritableFile** result) override {
        const leveldb::Status status = target()->NewWritableFile(name, result);
        if (status.ok() && name.ends_with(".ldb")) {
            *result = new SlowFile(*result);
        }
        return status;
    }
    leveldb::Status RemoveFile(const std::string& name) override {
        if (name.ends_with(".ldb") && !isWholeTable(name)) {
            ++halfWrittenRemoved;
        }
        return target()->RemoveFile(name);
    }

    std::atomic<int32_t> halfWrittenRemoved{0};

private:
    class SlowFile : public leveldb::WritableFile {
    public:
        explicit SlowFile(leveldb::WritableFile* file) : file(file) {}
        leveldb::Status Append(const leveldb::Slice& data) override {
            // The device's own pace, as a slow disk has it.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
            while (std::chrono::steady_clock::now() < until) {
                std::this_thread::yield();
            }
            return file->Append(data);
        }
        leveldb::Status Close() override { return file->Close(); }
        leveldb::Status Flush() override { return file->Flush(); }
        leveldb::Status Sync() override { return file->Sync(); }

    private:
        std::unique_ptr<leveldb::WritableFile> file;
    };
};

// Whether the file ends in a table's footer.
bool isWholeTable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    unsigned char tail[8] = {};
    const bool read = std::fseek(file, -8, SEEK_END) == 0 && std::fread(tail, 1, 8, file) == 8;
    std::fclose(file);
    uint64_t magic = 0;
    for (int i = 7; i >= 0; --i) {
        magic = magic << 8 | tail[i];
    }
    return read && magic == kTableMagic;
}

} // namespace

TEST(DatabaseCloseTest, ACompactionCutOffByTheCloseLeavesNoHalfWrittenTable) {
    bool cutOne = false;
    for (int attempt = 0; attempt < 8 && !cutOne && !HasFailure(); ++attempt) {
        SCOPED_TRACE(attempt);
        TempFolder folder;
        SlowTablesEnv env;
        TestDatabase database(env);
        {
            std::unique_ptr<leveldb::DB> db;
            ASSERT_TRUE(database.open(folder / "db", db).ok());
            // Many small tables of level 0: compactions follow one another
            // until the close.
            std::string value(4000, '\0');
            for (int32_t i = 0; i < 1500; ++i) {
                for (size_t j = 0; j < value.size(); ++j) {
                    value[j] = static_cast<char>((i * 2654435761u + j * 40503u) >> 13);
                }
                ASSERT_TRUE(
                    db->Put({}, "key" + std::to_string(i % 700) + "." + std::to_string(i), value).ok());
            }
            db.reset();
        }
        cutOne = env.halfWrittenRemoved.load() > 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / "db")) {
            if (entry.path().extension() == ".ldb") {
                EXPECT_TRUE(isWholeTable(entry.path().string())) << entry.path() << " is half written";
            }
        }
    }
    EXPECT_TRUE(cutOne) << "no close met a compaction";
}
