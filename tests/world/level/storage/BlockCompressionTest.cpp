// Table blocks through the compressor table of the database options: which
// form is written, which type byte follows it, and how reading finds the
// compressor again.

#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/ZlibCompressor.h"

#include "support/TempFolder.h"

#include <leveldb/db.h>
#include <leveldb/iterator.h>
#include <leveldb/options.h>
#include <leveldb/table.h>
#include <leveldb/table_builder.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using leveldb::ZlibCompressor;

namespace {

// One entry whose data block is exactly 4096 bytes: 4 bytes of entry header,
// the key, the value, one restart point and the restart count.
const std::string kKey = "k";
// 4 + 1 + 4083 + 4 + 4 = 4096. The header is the shared key length, the rest of the key length and
// the value length, and the last of these takes two bytes as a varint because 4083 is above 127. A
// longer key or value shifts the offsets the tests below rely on.
const std::string kValue(4083, 'a');
constexpr size_t kRawBlockSize = 4096;

// A zlib stream padded with zeros to a fixed size; the zlib reader ignores
// the padding. Lets a test choose the exact compressed size of a block.
class PaddedZlibCompressor final : public leveldb::Compressor {
public:
    // Carries the id of the zlib compressor, so blocks written through it are read back by an
    // ordinary ZlibCompressor.
    explicit PaddedZlibCompressor(size_t size) : Compressor(ZlibCompressor::kId), size(size) {}
    void compressInto(const char* input, size_t length, std::string& output) const override {
        zlib.compressInto(input, length, output);
        // Padding can only lengthen a block. The wanted size has to be above that of the real
        // stream, which for 4083 equal letters is tiny.
        if (output.size() < size) {
            output.resize(size, '\0');
        }
    }
    bool decompressInto(const char* input, size_t length, std::string& output) const override {
        return zlib.decompressInto(input, length, output);
    }

private:
    const ZlibCompressor zlib{-1};
    const size_t size;
};

// Another method with its own id; reading must never hand it a zlib block.
class OtherCompressor final : public leveldb::Compressor {
public:
    // The id differs from the type byte 2 under which the tests store zlib blocks, so a lookup by
    // id has to pass over this compressor.
    OtherCompressor() : Compressor(3) {}
    void compressInto(const char*, size_t, std::string&) const override {}
    bool decompressInto(const char*, size_t, std::string&) const override {
        ADD_FAILURE() << "asked to inflate a block of another type";
        return false;
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read right after.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void writeTable(const std::string& path, leveldb::Compressor* compressor) {
    leveldb::Options options;
    // Null leaves the first slot empty, which means no compression.
    options.blockCompressors[0] = compressor;
    leveldb::WritableFile* file = nullptr;
    ASSERT_TRUE(PosixEnv::getDefault().NewWritableFile(path, &file).ok());
    // Declared before the builder, so the file outlives it. The builder writes to the file but
    // does not own it.
    std::unique_ptr<leveldb::WritableFile> owned(file);
    leveldb::TableBuilder builder(options, file);
    // The only entry, so its data block starts at offset 0 of the file and its type byte sits at
    // the offset of the stored length.
    builder.Add(kKey, kValue);
    ASSERT_TRUE(builder.Finish().ok());
    // The asserts end this helper only, so a test goes on after a failure in here and then fails
    // on the file itself.
    ASSERT_TRUE(file->Close().ok());
}

// Reads the table's one entry with the given compressor table.
leveldb::Status readTable(const std::string& path, const std::vector<leveldb::Compressor*>& compressors,
                          bool verifyChecksums) {
    leveldb::Options options;
    for (size_t i = 0; i < compressors.size(); ++i) {
        options.blockCompressors[i] = compressors[i];
    }
    leveldb::Env& env = PosixEnv::getDefault();
    uint64_t size = 0;
    leveldb::RandomAccessFile* file = nullptr;
    EXPECT_TRUE(env.GetFileSize(path, &size).ok());
    EXPECT_TRUE(env.NewRandomAccessFile(path, &file).ok());
    // The table reads from the file without owning it. The file is owned first, so that it is
    // destroyed after the table.
    std::unique_ptr<leveldb::RandomAccessFile> ownedFile(file);
    leveldb::Table* table = nullptr;
    // Opening reads the footer and the index. The index block is so small that padding it to 1000
    // bytes or more saves nothing, so it is stored raw, and a missing compressor shows only when
    // the data block is read.
    leveldb::Status status = leveldb::Table::Open(options, file, size, &table);
    if (!status.ok()) {
        return status;
    }
    std::unique_ptr<leveldb::Table> ownedTable(table);
    leveldb::ReadOptions readOptions;
    readOptions.verify_checksums = verifyChecksums;
    std::unique_ptr<leveldb::Iterator> it(table->NewIterator(readOptions));
    // This loads the data block. If that fails, the iterator is not valid and the reason is in its
    // status, which is why the entry is checked conditionally.
    it->SeekToFirst();
    if (it->Valid()) {
        EXPECT_EQ(it->key().ToString(), kKey);
        // Compared as a truth value, so a mismatch does not print thousands of letters.
        EXPECT_TRUE(it->value().ToString() == kValue);
    }
    return it->status();
}

} // namespace

TEST(BlockCompressionTest, KeepsTheCompressedFormOnlyWhenItSavesAnEighth) {
    // An eighth of 4096 is 512, so the compressed form must be smaller than 4096 - 512 = 3584. At
    // 3583 it is kept under type 2, while at exactly 3584 the raw block is written under type 0.
    const struct {
        size_t compressedSize;
        size_t typeOffset; // where the data block's trailer starts
        char type;
    } cases[] = {
        {kRawBlockSize - kRawBlockSize / 8 - 1, kRawBlockSize - kRawBlockSize / 8 - 1, 2}, // 3583
        {kRawBlockSize - kRawBlockSize / 8, kRawBlockSize, 0},                             // 3584: raw
        {kRawBlockSize + 1, kRawBlockSize, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compressedSize);
        TempFolder folder;
        PaddedZlibCompressor compressor(c.compressedSize);
        writeTable(folder / "table.ldb", &compressor);
        const std::string bytes = readFile(folder / "table.ldb");
        ASSERT_GT(bytes.size(), c.typeOffset);
        // The trailer begins with the type byte, right after the stored block.
        EXPECT_EQ(bytes[c.typeOffset], c.type);
        // The counters see every block offered, kept or not.
        EXPECT_GE(compressor.bytesIn, kRawBlockSize);
        EXPECT_GE(compressor.bytesOut, c.compressedSize);

        ZlibCompressor zlib(-1);
        // An ordinary compressor reads all three files, the padded stream as well as the two raw
        // ones.
        EXPECT_TRUE(readTable(folder / "table.ldb", {&zlib}, true).ok());
    }
}

TEST(BlockCompressionTest, EmptyCompressorTableStoresBlocksAsTheyAre) {
    TempFolder folder;
    writeTable(folder / "table.ldb", nullptr);
    const std::string bytes = readFile(folder / "table.ldb");
    ASSERT_GT(bytes.size(), kRawBlockSize);
    // The value starts at 4096 - 4083 - 8 = 5, behind four header bytes and the key. The 8 are the
    // restart point and the restart count at the end.
    EXPECT_TRUE(bytes.substr(kRawBlockSize - kValue.size() - 8, kValue.size()) == kValue);
    EXPECT_EQ(bytes[kRawBlockSize], 0);

    ZlibCompressor zlib(-1);
    // Type 0 needs no compressor, so the table reads with an empty compressor table and with a
    // filled one.
    EXPECT_TRUE(readTable(folder / "table.ldb", {}, true).ok());
    EXPECT_TRUE(readTable(folder / "table.ldb", {&zlib}, true).ok());
}

TEST(BlockCompressionTest, ReadingFindsTheCompressorInThePackedTable) {
    TempFolder folder;
    PaddedZlibCompressor writer(1000);
    writeTable(folder / "table.ldb", &writer);
    // The padded block fills bytes 0 to 999, which puts its type byte at 1000. The cases below
    // depend on the block being stored compressed.
    ASSERT_EQ(readFile(folder / "table.ldb")[1000], 2);

    ZlibCompressor zlib(-1);
    OtherCompressor other;
    // The slots are searched in order for the id of the block, and the search ends at the first
    // empty one. So zlib is found behind another method but not behind a null slot.
    const struct {
        const char* name;
        std::vector<leveldb::Compressor*> table;
        bool ok;
    } cases[] = {
        {"zlib in slot 0", {&zlib}, true},
        {"zlib after another method", {&other, &zlib}, true},
        {"empty table", {}, false},
        {"only another method", {&other}, false},
        {"zlib after an empty slot", {nullptr, &zlib}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const leveldb::Status status = readTable(folder / "table.ldb", c.table, false);
        EXPECT_EQ(status.ok(), c.ok) << status.ToString();
        if (!c.ok) {
            EXPECT_TRUE(status.IsCorruption());
            // A type without a matching compressor is reported in the same words as a stream that
            // cannot be inflated.
            EXPECT_EQ(status.ToString(), "Corruption: corrupted compressed block contents");
        }
    }
}

TEST(BlockCompressionTest, GarbageUnderTypeTwoIsCorruptionNotACrash) {
    TempFolder folder;
    PaddedZlibCompressor writer(1000);
    writeTable(folder / "good.ldb", &writer);
    const std::string good = readFile(folder / "good.ldb");
    ASSERT_EQ(good[1000], 2);

    std::mt19937 random(1);
    // Overwrites the half-open range from..to in a copy. The ranges used end at 1000 at most, so
    // the type byte stays 2 and the reader still tries to inflate. The fixed seed makes the
    // garbage the same in each run.
    auto garbage = [&](size_t from, size_t to) {
        std::string bytes = good;
        for (size_t i = from; i < to; ++i) {
            bytes[i] = static_cast<char>(random());
        }
        return bytes;
    };
    std::string cut = good;
    // Keeps the first 12 bytes and zeroes the rest of the block. The length must not change,
    // because the index and the footer refer to fixed offsets.
    std::fill(cut.begin() + 12, cut.begin() + 1000, '\0');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bad header", garbage(0, 2)},
        {"bad deflate data", garbage(2, 12)},
        {"all garbage", garbage(0, 1000)},
        {"stream cut short", cut},
    };
    ZlibCompressor zlib(-1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder / "bad.ldb", c.bytes);
        // With the checksum left unchecked the damage reaches the compressor, which must refuse
        // it.
        leveldb::Status status = readTable(folder / "bad.ldb", {&zlib}, false);
        EXPECT_EQ(status.ToString(), "Corruption: corrupted compressed block contents");
        status = readTable(folder / "bad.ldb", {&zlib}, true);
        // With verification on, the checksum fails first, so the same file gives the other
        // message.
        EXPECT_EQ(status.ToString(), "Corruption: block checksum mismatch");
    }
}

TEST(BlockCompressionTest, DatabaseCompressesItsTables) {
    TempFolder folder;
    const std::string path = folder / "db";
    // Declared before the databases below, which use it through a bare pointer and so must be
    // closed before it goes.
    ZlibCompressor zlib(-1);
    leveldb::Options options;
    options.create_if_missing = true;
    options.env = &PosixEnv::getDefault();
    // 160 KiB, enough for roughly 200 of these entries in one block.
    options.block_size = 163840;
    options.blockCompressors[0] = &zlib;

    std::mt19937 random(2);
    // The letters repeat with a period of 7, but the number at the end makes each value unique, so
    // a value returned for the wrong key is noticed.
    auto valueOf = [](int i) { return std::string(800, static_cast<char>('a' + i % 7)) + std::to_string(i); };
    constexpr int kCount = 3000;
    {
        leveldb::DB* db = nullptr;
        ASSERT_TRUE(leveldb::DB::Open(options, path, &db).ok());
        std::unique_ptr<leveldb::DB> owned(db);
        for (int i = 0; i < kCount; ++i) {
            ASSERT_TRUE(db->Put({}, "key" + std::to_string(i), valueOf(i)).ok());
        }
        // Null bounds mean the whole key range. It moves what is still in memory into table files,
        // which are measured below.
        db->CompactRange(nullptr, nullptr);
    }
    std::vector<std::string> names;
    ASSERT_TRUE(options.env->GetChildren(path, &names).ok());
    uint64_t tableBytes = 0;
    for (const std::string& name : names) {
        // The search is case sensitive: it finds an information log named LOG or LOG.old but not
        // the write-ahead files, which end in lower-case .log.
        EXPECT_EQ(name.find("LOG"), std::string::npos) << "the database keeps no log";
        uint64_t size = 0;
        if (name.ends_with(".ldb") && options.env->GetFileSize(path + "/" + name, &size).ok()) {
            tableBytes += size;
        }
    }
    EXPECT_GT(tableBytes, 0u);
    // The values hold at least 3000 * 800 = 2,400,000 bytes, so the tables have to stay below
    // 240,000.
    EXPECT_LT(tableBytes, kCount * 800u / 10);
    EXPECT_GE(zlib.bytesIn, kCount * 800u);

    leveldb::DB* db = nullptr;
    ASSERT_TRUE(leveldb::DB::Open(options, path, &db).ok());
    std::unique_ptr<leveldb::DB> owned(db);
    // Strides of 1 to 50 pick a scattered sample of the keys instead of reading all 3000.
    for (int i = 0; i < kCount; i += 1 + static_cast<int>(random() % 50)) {
        std::string value;
        ASSERT_TRUE(db->Get({}, "key" + std::to_string(i), &value).ok());
        EXPECT_EQ(value, valueOf(i));
    }
}

// Tables written with zlib's streams (every world before libdeflate) read
// with libdeflate's compressor, and the other way round; a compaction under
// the reader rewrites them in its own streams, which read back too.
TEST(BlockCompressionTest, TablesOfEitherDeflaterReadWithTheOther) {
    const ZlibCompressor::Deflater kZlib = ZlibCompressor::Deflater::Zlib;
    const ZlibCompressor::Deflater kLibdeflate = ZlibCompressor::Deflater::Libdeflate;
    auto valueOf = [](int i) { return std::string(600, static_cast<char>('a' + i % 5)) + std::to_string(i); };
    constexpr int kCount = 2000;
    // Runs both directions, each in a folder of its own.
    for (const auto& [writer, reader] : {std::pair{kZlib, kLibdeflate}, std::pair{kLibdeflate, kZlib}}) {
        SCOPED_TRACE(testing::Message() << "written by " << static_cast<int>(writer));
        TempFolder folder;
        const std::string path = folder / "db";
        // The options keep the address of the compressor, so the one passed in must outlive the
        // database opened with them.
        auto optionsWith = [](ZlibCompressor& compressor) {
            leveldb::Options options;
            options.create_if_missing = true;
            options.env = &PosixEnv::getDefault();
            options.block_size = 163840;
            options.blockCompressors[0] = &compressor;
            return options;
        };
        ZlibCompressor writing(-1, writer);
        {
            // The inner scope closes the database before the reader opens the same folder, as
            // LevelDB locks it for one user at a time.
            leveldb::DB* db = nullptr;
            ASSERT_TRUE(leveldb::DB::Open(optionsWith(writing), path, &db).ok());
            std::unique_ptr<leveldb::DB> owned(db);
            for (int i = 0; i < kCount; ++i) {
                ASSERT_TRUE(db->Put({}, "key" + std::to_string(i), valueOf(i)).ok());
            }
            db->CompactRange(nullptr, nullptr);
        }
        // Makes sure the writer really compressed something, without which the reading below would
        // prove nothing.
        ASSERT_GT(writing.bytesOut, 0u);

        ZlibCompressor reading(-1, reader);
        leveldb::DB* db = nullptr;
        ASSERT_TRUE(leveldb::DB::Open(optionsWith(reading), path, &db).ok());
        std::unique_ptr<leveldb::DB> owned(db);
        // The first round reads the writer's tables and the second those that the compaction at
        // the end of the first has rewritten.
        for (int round = 0; round < 2; ++round) {
            int found = 0;
            std::unique_ptr<leveldb::Iterator> it(db->NewIterator({}));
            for (it->SeekToFirst(); it->Valid(); it->Next()) {
                // Keys come in text order, key0, key1, key10 and so on, so the number is taken
                // from the key and not from a counter.
                const int i = std::stoi(it->key().ToString().substr(3));
                EXPECT_TRUE(it->value().ToString() == valueOf(i)) << i;
                ++found;
            }
            // An error ends the loop just as the end of the data does, so the status is checked
            // before the count.
            ASSERT_TRUE(it->status().ok()) << it->status().ToString();
            EXPECT_EQ(found, kCount);
            // An open iterator keeps the old tables alive, so it is released before the compaction
            // replaces them.
            it.reset();
            // Writes under the reader merge the old tables into new ones.
            for (int i = 0; i < kCount; i += 2) {
                // Half of the keys are written again with the values they already have, so the
                // second round can expect the same contents.
                ASSERT_TRUE(db->Put({}, "key" + std::to_string(i), valueOf(i)).ok());
            }
            db->CompactRange(nullptr, nullptr);
        }
        EXPECT_GT(reading.bytesOut, 0u) << "the compaction rewrote the tables";
    }
}
