// Cases of our own beside leveldb's tests, built and run with them: tables and
// databases whose blocks our zlib compressor writes, and what reading does
// with a block whose type byte names no compressor of the table.

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "gtest/gtest.h"
#include "helpers/memenv/memenv.h"
#include "leveldb/db.h"
#include "leveldb/env.h"
#include "leveldb/iterator.h"
#include "leveldb/options.h"
#include "leveldb/table.h"
#include "leveldb/table_builder.h"
#include "util/random.h"
#include "util/testutil.h"
#include "world/level/storage/ZlibCompressor.h"

namespace leveldb {

namespace {

// An output file held in memory. A table builder appends to it in order, and contents() then gives
// the complete file image; the other calls have nothing to do and succeed.
class StringSink : public WritableFile {
 public:
  const std::string& contents() const { return contents_; }
  Status Close() override { return Status::OK(); }
  Status Flush() override { return Status::OK(); }
  Status Sync() override { return Status::OK(); }
  Status Append(const Slice& data) override {
    contents_.append(data.data(), data.size());
    return Status::OK();
  }

 private:
  std::string contents_;
};

// The reading side of StringSink: serves random reads from its own unchanging copy of a file
// image, so the string it was built from may go away or be altered.
class StringSource : public RandomAccessFile {
 public:
  explicit StringSource(std::string contents) : contents_(std::move(contents)) {}
  Status Read(uint64_t offset, size_t n, Slice* result,
              char* scratch) const override {
    if (offset >= contents_.size()) {
      return Status::InvalidArgument("invalid Read offset");
    }
    // A read that starts inside the contents but runs past the end is shortened and still
    // succeeds: with 100 bytes, asking for 20 at offset 90 gives 10. Only a start at or past the
    // end is an error.
    n = std::min<size_t>(n, contents_.size() - offset);
    std::memcpy(scratch, contents_.data() + offset, n);
    *result = Slice(scratch, n);
    return Status::OK();
  }

 private:
  const std::string contents_;
};

// Zlib, noting the size of the first block it kept: the first data block,
// whose type byte then follows it at that offset.
class NotingZlibCompressor : public Compressor {
 public:
  // Takes the id of the real zlib compressor, so tables it writes carry the same type byte and a
  // plain ZlibCompressor can read them.
  NotingZlibCompressor() : Compressor(ZlibCompressor::kId) {}
  void compressInto(const char* input, size_t length,
                    std::string& output) const override {
    zlib_.compressInto(input, length, output);
    // The same rule by which the table builder keeps a compressed block: it must save more than an
    // eighth. For 5000 bytes the output has to be under 4375. A block that fails is stored raw,
    // and its compressed size would then point at the wrong place.
    if (first_block_size_ == 0 && output.size() < length - length / 8) {
      first_block_size_ = output.size();
    }
  }
  bool decompressInto(const char* input, size_t length,
                      std::string& output) const override {
    return zlib_.decompressInto(input, length, output);
  }
  size_t first_block_size() const { return first_block_size_; }

 private:
  const ZlibCompressor zlib_{-1};
  // Mutable because compressInto is const. Zero stands for "nothing noted yet", and once set the
  // value stays, so later blocks, such as the index, do not replace it.
  mutable size_t first_block_size_ = 0;
};

using KVMap = std::map<std::string, std::string>;

std::string BuildTable(const Options& options, const KVMap& data) {
  StringSink sink;
  TableBuilder builder(options, &sink);
  // The builder requires keys in rising order, and the map's byte order agrees with leveldb's
  // default comparator, so entries can go in as they come.
  for (const auto& [key, value] : data) {
    builder.Add(key, value);
  }
  // Finish writes the last data block, the index and the footer, so the contents are a readable
  // table only after it.
  EXPECT_LEVELDB_OK(builder.Finish());
  return sink.contents();
}

// Every entry of the table, forwards; the iterator's status at the end.
Status ReadTable(const Options& options, const std::string& contents,
                 KVMap* found, bool verify_checksums = false) {
  Table* table = nullptr;
  StringSource* source = new StringSource(contents);
  // The table reads through this file without owning it. Declared before the table and the
  // iterator, it is destroyed after both.
  std::unique_ptr<RandomAccessFile> file(source);
  Status s = Table::Open(options, file.get(), contents.size(), &table);
  if (!s.ok()) {
    return s;
  }
  std::unique_ptr<Table> owned(table);
  ReadOptions read_options;
  read_options.verify_checksums = verify_checksums;
  std::unique_ptr<Iterator> it(table->NewIterator(read_options));
  for (it->SeekToFirst(); it->Valid(); it->Next()) {
    (*found)[it->key().ToString()] = it->value().ToString();
  }
  // The loop ends on an error as well as at the last entry, so only this status tells the two
  // apart. Entries read before an error stay in found.
  return it->status();
}

bool Between(uint64_t value, uint64_t low, uint64_t high) {
  return value >= low && value <= high;
}

}  // namespace

// table_test's ApproximateOffsetOfCompressed, with zlib in slot 0 in place
// of snappy.
TEST(ZlibCompressorTableTest, ApproximateOffsetOfCompressed) {
  // The seed is fixed, so the data and its compressed size are the same on each run and the offset
  // bounds below hold steadily.
  Random rnd(301);
  std::string tmp;
  KVMap data;
  data["k01"] = "hello";
  // The slice returned points into tmp, which the call for k04 overwrites, hence the copy made by
  // ToString.
  data["k02"] = test::CompressibleString(&rnd, 0.25, 10000, &tmp).ToString();
  data["k03"] = "hello3";
  data["k04"] = test::CompressibleString(&rnd, 0.25, 10000, &tmp).ToString();
  ZlibCompressor zlib(-1);
  Options options;
  // A 10000-byte value is far over this size, so its block is closed behind it and k03 starts a
  // new one.
  options.block_size = 1024;
  options.blockCompressors[0] = &zlib;
  const std::string contents = BuildTable(options, data);

  Table* table = nullptr;
  std::unique_ptr<RandomAccessFile> file(new StringSource(contents));
  ASSERT_LEVELDB_OK(Table::Open(options, file.get(), contents.size(), &table));
  std::unique_ptr<Table> owned(table);
  static const int kSlop = 1000;
  const int expected = 2500;  // 10000 * compression ratio (0.25)
  const int min_z = expected - kSlop;
  const int max_z = expected + kSlop;
  EXPECT_TRUE(Between(table->ApproximateOffsetOf("abc"), 0, kSlop));
  EXPECT_TRUE(Between(table->ApproximateOffsetOf("k01"), 0, kSlop));
  EXPECT_TRUE(Between(table->ApproximateOffsetOf("k02"), 0, kSlop));
  // One large value lies before k03 and k04, so their offsets fall in 1500 to 3500. The keys up to
  // k02 have nothing large before them, and "xyz", past the end, has both: 3000 to 7000.
  EXPECT_TRUE(Between(table->ApproximateOffsetOf("k03"), min_z, max_z));
  EXPECT_TRUE(Between(table->ApproximateOffsetOf("k04"), min_z, max_z));
  EXPECT_TRUE(
      Between(table->ApproximateOffsetOf("xyz"), 2 * min_z, 2 * max_z));
}

// A table of many blocks, compressible and not, read back whole and by
// seeking, for several block sizes and restart intervals.
TEST(ZlibCompressorTableTest, TableWithZlibInSlotZeroReadsBack) {
  ZlibCompressor zlib(-1);
  for (const size_t block_size : {256, 4096, 163840}) {
    for (const int restart_interval : {1, 16}) {
      SCOPED_TRACE(testing::Message() << "block size " << block_size
                                      << ", restart interval "
                                      << restart_interval);
      Random rnd(test::RandomSeed());
      KVMap data;
      std::string tmp;
      for (int i = 0; i < 500; i++) {
        // Keys are 1 to 20 bytes long, never empty. A repeated key overwrites its entry in the
        // map, so the table may hold fewer than 500.
        const std::string key = test::RandomKey(&rnd, 1 + rnd.Uniform(20));
        data[key] = rnd.OneIn(2)
                        ? test::CompressibleString(&rnd, 0.2, rnd.Uniform(3000),
                                                   &tmp)
                              .ToString()
                        : test::RandomString(&rnd, rnd.Uniform(300), &tmp)
                              .ToString();
      }
      Options options;
      options.block_size = block_size;
      options.block_restart_interval = restart_interval;
      options.blockCompressors[0] = &zlib;
      // One compressor serves all six combinations and its counters keep growing, so only the
      // difference over this build is compared.
      const uint64_t in_before = zlib.bytesIn.load();
      const uint64_t out_before = zlib.bytesOut.load();
      const std::string contents = BuildTable(options, data);
      EXPECT_LT(zlib.bytesOut.load() - out_before,
                zlib.bytesIn.load() - in_before);

      KVMap found;
      ASSERT_LEVELDB_OK(ReadTable(options, contents, &found, true));
      EXPECT_TRUE(found == data);

      Table* table = nullptr;
      std::unique_ptr<RandomAccessFile> file(new StringSource(contents));
      ASSERT_LEVELDB_OK(
          Table::Open(options, file.get(), contents.size(), &table));
      std::unique_ptr<Table> owned(table);
      std::unique_ptr<Iterator> it(table->NewIterator(ReadOptions()));
      for (const auto& [key, value] : data) {
        it->Seek(key);
        ASSERT_TRUE(it->Valid());
        // Seek stops at the first key not below the one asked for, so Valid alone would also
        // accept a neighbour of a lost key.
        EXPECT_EQ(it->key().ToString(), key);
        EXPECT_TRUE(it->value().ToString() == value);
      }
      ASSERT_LEVELDB_OK(it->status());
    }
  }
}

// A database whose tables zlib writes keeps every value through compactions
// and a reopen.
TEST(ZlibCompressorTableTest, DatabaseWithZlibInSlotZero) {
  std::unique_ptr<Env> env(NewMemEnv(Env::Default()));
  ZlibCompressor zlib(-1);
  Options options;
  options.env = env.get();
  options.create_if_missing = true;
  // Some 2000 values of 200 to 999 bytes make about 1.2 MB, so this buffer fills many times over
  // and tables are written and compacted during the puts.
  options.write_buffer_size = 64 * 1024;
  options.blockCompressors[0] = &zlib;
  Random rnd(test::RandomSeed());
  std::string tmp;
  KVMap data;
  for (int i = 0; i < 2000; i++) {
    data["key" + std::to_string(i)] =
        test::CompressibleString(&rnd, 0.3, 200 + rnd.Uniform(800), &tmp)
            .ToString();
  }
  // The first round writes and reads; the second only opens the same files and reads. The handle
  // closes at the end of each round, which releases the database's lock before the next open.
  for (int round = 0; round < 2; round++) {
    DB* db = nullptr;
    ASSERT_LEVELDB_OK(DB::Open(options, "/db", &db));
    std::unique_ptr<DB> owned(db);
    if (round == 0) {
      for (const auto& [key, value] : data) {
        ASSERT_LEVELDB_OK(db->Put(WriteOptions(), key, value));
      }
      // Two nulls mean the whole key range, which also moves entries still in memory into tables.
      db->CompactRange(nullptr, nullptr);
    }
    for (const auto& [key, value] : data) {
      std::string found;
      ASSERT_LEVELDB_OK(db->Get(ReadOptions(), key, &found));
      ASSERT_TRUE(found == value) << key;
    }
  }
  // The values shrink to roughly 0.3 of their size, a ratio near 3, so asking for more than 2
  // leaves room for keys and overhead.
  EXPECT_GT(zlib.bytesIn.load(), 2 * zlib.bytesOut.load());
}

// A block whose type byte names no compressor of the table does not decode.
TEST(ZlibCompressorTableTest, UnknownTypeByteIsCorruption) {
  NotingZlibCompressor writer;
  KVMap data;
  data["key"] = std::string(5000, 'a');
  Options options;
  options.blockCompressors[0] = &writer;
  const std::string good = BuildTable(options, data);
  // The first block starts at offset 0 of the file, so its size is also the offset of its type
  // byte.
  const size_t type_offset = writer.first_block_size();
  ASSERT_GT(type_offset, 0u);
  ASSERT_EQ(good[type_offset], ZlibCompressor::kId);

  ZlibCompressor zlib(-1);
  Options reader;
  reader.blockCompressors[0] = &zlib;
  KVMap found;
  ASSERT_LEVELDB_OK(ReadTable(reader, good, &found));
  EXPECT_TRUE(found == data);

  std::string bad = good;
  // Neither zlib's id nor 0, which marks an uncompressed block. Only the data block is hit: the
  // index is intact, so the table still opens and the error appears when iteration reads the
  // block.
  bad[type_offset] = 9;
  // Empties the result of the good read, or the check that nothing was found would see its entry.
  found.clear();
  EXPECT_EQ(ReadTable(reader, bad, &found).ToString(),
            "Corruption: corrupted compressed block contents");
  EXPECT_TRUE(found.empty());
  // The type byte is under the block's checksum.
  EXPECT_EQ(ReadTable(reader, bad, &found, true).ToString(),
            "Corruption: block checksum mismatch");

  // No compressor at all: the same for every compressed block.
  Options empty;
  EXPECT_EQ(ReadTable(empty, good, &found).ToString(),
            "Corruption: corrupted compressed block contents");
}

}  // namespace leveldb

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
