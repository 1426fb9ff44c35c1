// The world database's own cost: a few thousand chunk-sized records (80 KiB)
// written and read back through PosixEnv and the zlib block compressor, next
// to deflating and inflating the same bytes with zlib alone. The ratio of the
// two times is what the database adds (log, tables, compaction, cache).
//   build/bench/bench/bench_world --benchmark_filter=Database

#include "world/level/storage/PosixEnv.h"
#include "world/level/storage/ZlibCompressor.h"

#include <benchmark/benchmark.h>
#include <leveldb/cache.h>
#include <leveldb/db.h>
#include <leveldb/filter_policy.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 3000;
constexpr size_t kRecordSize = 81920; // tiles, data, sky light and block light of one chunk

// A chunk of rolling ground: stone, dirt and grass under air, sky light above
// the ground, no block light. Compresses about as well as real terrain.
std::string makeChunk(uint32_t seed) {
    std::mt19937 random(seed);
    std::string chunk(kRecordSize, '\0');
    char* tiles = chunk.data();
    char* data = tiles + 32768;
    char* skyLight = data + 16384;
    const int base = 56 + static_cast<int>(random() % 16);
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            const int height = base + static_cast<int>(random() % 4);
            for (int y = 0; y < 128; ++y) {
                const int index = (x * 16 + z) * 128 + y;
                char tile = 0;
                if (y < height - 4) {
                    tile = random() % 40 == 0 ? 16 : 1; // the odd ore in the stone
                } else if (y < height) {
                    tile = 3;
                } else if (y == height) {
                    tile = 2;
                }
                tiles[index] = tile;
                if (tile == 0) {
                    skyLight[index / 2] = static_cast<char>(skyLight[index / 2] | (0xF << (index % 2 * 4)));
                }
            }
        }
    }
    return chunk;
}

const std::vector<std::string>& records() {
    static const std::vector<std::string> chunks = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kRecords; ++i) {
            made.push_back(makeChunk(static_cast<uint32_t>(i)));
        }
        return made;
    }();
    return chunks;
}

std::string keyOf(int i) {
    std::string key(8, '\0');
    const int x = i % 64 - 32;
    const int z = i / 64 - 32;
    for (int b = 0; b < 4; ++b) {
        key[b] = static_cast<char>(x >> (8 * b));
        key[4 + b] = static_cast<char>(z >> (8 * b));
    }
    return key + "0";
}

// Writes every record into a fresh database, closes it, reopens it and reads
// every record back, with the options the world storage uses on a device with
// plenty of memory.
void BM_DatabaseWriteRead(benchmark::State& state) {
    const std::vector<std::string>& chunks = records();
    double writeSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string folder = (std::filesystem::temp_directory_path() / "kubrin-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            state.SkipWithError("no temporary folder");
            break;
        }
        state.ResumeTiming();

        leveldb::ZlibCompressor compressor(-1);
        std::unique_ptr<leveldb::Cache> cache(leveldb::NewLRUCache(20 << 20));
        std::unique_ptr<const leveldb::FilterPolicy> filter(leveldb::NewBloomFilterPolicy(10));
        leveldb::Options options;
        options.create_if_missing = true;
        options.env = &PosixEnv::getDefault();
        options.write_buffer_size = 4 << 20;
        options.max_open_files = 1000;
        options.block_cache = cache.get();
        options.block_size = 163840;
        options.block_restart_interval = 16;
        options.filter_policy = filter.get();
        options.blockCompressors[0] = &compressor;
        const std::string path = folder + "/db";

        const auto start = std::chrono::steady_clock::now();
        leveldb::DB* db = nullptr;
        if (!leveldb::DB::Open(options, path, &db).ok()) {
            state.SkipWithError("open failed");
            break;
        }
        for (int i = 0; i < kRecords; ++i) {
            if (!db->Put({}, keyOf(i), chunks[i]).ok()) {
                state.SkipWithError("write failed");
            }
        }
        delete db; // waits for the compactions
        const auto written = std::chrono::steady_clock::now();
        if (!leveldb::DB::Open(options, path, &db).ok()) {
            state.SkipWithError("reopen failed");
            break;
        }
        std::string value;
        for (int i = 0; i < kRecords; ++i) {
            if (!db->Get({}, keyOf(i), &value).ok() || value.size() != kRecordSize) {
                state.SkipWithError("read failed");
            }
        }
        delete db;
        const auto read = std::chrono::steady_clock::now();

        state.PauseTiming();
        writeSeconds += std::chrono::duration<double>(written - start).count();
        readSeconds += std::chrono::duration<double>(read - written).count();
        // Each byte is deflated once per table it passes through: first flush,
        // then every compaction.
        state.counters["deflate passes"] =
            static_cast<double>(compressor.bytesIn) / (static_cast<double>(kRecords) * kRecordSize);
        state.counters["ratio"] =
            static_cast<double>(compressor.bytesIn) / static_cast<double>(compressor.bytesOut);
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["write s"] = benchmark::Counter(writeSeconds, benchmark::Counter::kAvgIterations);
    state.counters["read s"] = benchmark::Counter(readSeconds, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * kRecords * static_cast<int64_t>(kRecordSize));
}
BENCHMARK(BM_DatabaseWriteRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same bytes deflated and inflated once each, record by record.
void BM_DatabaseZlibAlone(benchmark::State& state) {
    const std::vector<std::string>& chunks = records();
    const leveldb::ZlibCompressor compressor(-1);
    std::string stream;
    std::string value;
    for (auto _ : state) {
        for (const std::string& chunk : chunks) {
            stream.clear();
            value.clear();
            compressor.compressInto(chunk.data(), chunk.size(), stream);
            if (!compressor.decompressInto(stream.data(), stream.size(), value)) {
                state.SkipWithError("inflate failed");
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * kRecords * static_cast<int64_t>(kRecordSize));
}
BENCHMARK(BM_DatabaseZlibAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
