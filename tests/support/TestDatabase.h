#pragma once

#include "world/level/storage/ZlibCompressor.h"

#include <leveldb/cache.h>
#include <leveldb/db.h>
#include <leveldb/filter_policy.h>

#include <memory>
#include <string>

// The options the world database opens with (zlib blocks, a bloom filter,
// large blocks), over the given environment, but with the smallest write
// buffer, so that short runs already flush and compact tables.
struct TestDatabase {
    explicit TestDatabase(leveldb::Env& env) : cache(leveldb::NewLRUCache(1 << 20)) {
        options.create_if_missing = true;
        options.env = &env;
        options.write_buffer_size = 64 << 10;
        options.block_cache = cache.get();
        options.block_size = 163840;
        options.filter_policy = filter.get();
        options.blockCompressors[0] = &compressor;
    }

    leveldb::Status open(const std::string& path, std::unique_ptr<leveldb::DB>& db) const {
        leveldb::DB* opened = nullptr;
        const leveldb::Status status = leveldb::DB::Open(options, path, &opened);
        db.reset(opened);
        return status;
    }

    leveldb::ZlibCompressor compressor{-1};
    std::unique_ptr<leveldb::Cache> cache;
    std::unique_ptr<const leveldb::FilterPolicy> filter{leveldb::NewBloomFilterPolicy(10)};
    leveldb::Options options;
};
