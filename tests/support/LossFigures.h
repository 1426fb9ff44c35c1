#pragma once

#include "support/TempFolder.h"
#include "support/TestDatabase.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/PosixEnv.h"

#include <leveldb/db.h>
#include <leveldb/iterator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>

// What a world database lost, as the storage's report tells it and as two
// readings of the database tell it apart: every record read with leveldb
// itself (never through the storage) before the damage and after the open
// that found it. Header-only; for the world and program suites.
namespace LossFigures {

namespace fs = std::filesystem;

using Records = std::map<std::string, std::string>;

// Every record, read by leveldb from a copy of the database in the world
// folder.
inline Records readAll(const std::string& folder) {
    TempFolder copy;
    fs::copy(folder + "/db", copy / "db", fs::copy_options::recursive);
    TestDatabase database(PosixEnv::getDefault());
    database.options.create_if_missing = false;
    std::unique_ptr<leveldb::DB> db;
    const leveldb::Status opened = database.open(copy / "db", db);
    EXPECT_TRUE(opened.ok()) << opened.ToString();
    Records records;
    if (!opened.ok()) {
        return records;
    }
    leveldb::ReadOptions options;
    options.verify_checksums = true;
    const std::unique_ptr<leveldb::Iterator> it(db->NewIterator(options));
    for (it->SeekToFirst(); it->Valid(); it->Next()) {
        records.emplace(it->key().ToString(), it->value().ToString());
    }
    EXPECT_TRUE(it->status().ok()) << it->status().ToString();
    return records;
}

// The figures of a loss, as the report words them and as counted here.
struct Figures {
    int32_t chunkRecords = 0;
    int32_t chunks = 0;
    int32_t terrainChunks = 0;
    int32_t players = 0;
    int32_t others = 0;

    bool operator==(const Figures&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << f.chunkRecords << " chunk records of " << f.chunks << " chunks (" << f.terrainChunks
               << " without terrain), " << f.players << " players, " << f.others << " others";
}

inline Figures count(const std::set<std::string>& keys) {
    Figures figures;
    std::set<std::tuple<int32_t, int32_t, int32_t>> chunks;
    std::set<std::tuple<int32_t, int32_t, int32_t>> terrain;
    for (const std::string& k : keys) {
        ChunkPos pos;
        int32_t dimension = 0;
        char tag = 0;
        if (k == DBStorage::kLocalPlayerKey || k.starts_with("player_")) {
            ++figures.players;
        } else if (DBChunkKey::parse(k, pos, dimension, tag)) {
            ++figures.chunkRecords;
            chunks.emplace(dimension, pos.x, pos.z);
            if (tag == DBChunkKey::kTerrain) {
                terrain.emplace(dimension, pos.x, pos.z);
            }
        } else {
            ++figures.others;
        }
    }
    figures.chunks = static_cast<int32_t>(chunks.size());
    figures.terrainChunks = static_cast<int32_t>(terrain.size());
    return figures;
}

// What after lacks of before, and holds with another value.
inline std::pair<Figures, Figures> trueLoss(const Records& before, const Records& after) {
    std::set<std::string> lost;
    std::set<std::string> older;
    for (const auto& [k, value] : before) {
        if (k == DBStorage::kSaveMarkerKey) {
            continue; // no record of the world
        }
        const auto found = after.find(k);
        if (found == after.end()) {
            lost.insert(k);
        } else if (found->second != value) {
            older.insert(k);
        }
    }
    // A record deleted last, back from an older write.
    for (const auto& [k, value] : after) {
        if (!before.contains(k) && k != DBStorage::kSaveMarkerKey) {
            older.insert(k);
        }
    }
    // The terrain is told only of what was lost.
    Figures back = count(older);
    back.terrainChunks = 0;
    return {count(lost), back};
}

inline int32_t numberBefore(const std::string& text, const std::string& what) {
    const size_t at = text.find(what);
    if (at == std::string::npos) {
        return 0;
    }
    size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])) != 0) {
        --start;
    }
    return start == at ? -1 : std::stoi(text.substr(start, at - start));
}

inline Figures figuresIn(const std::string& part) {
    Figures figures;
    figures.chunkRecords = numberBefore(part, " chunk record");
    const size_t of = part.find(" of ", part.find(" chunk record"));
    figures.chunks = of == std::string::npos ? 0 : std::stoi(part.substr(of + 4));
    const size_t terrain = part.find("the terrain of ");
    figures.terrainChunks = terrain == std::string::npos ? 0 : std::stoi(part.substr(terrain + 15));
    figures.players = numberBefore(part, " player record");
    figures.others = numberBefore(part, " other record");
    return figures;
}

// The figures told lost ("... lost <figures>; ...") and back at an older
// version ("...: <figures> are back at an older version"); none when
// nothing was told.
inline std::pair<Figures, Figures> told(const std::string& report) {
    Figures lost;
    size_t at = report.find("lost ");
    while (at != std::string::npos &&
           (at + 5 >= report.size() || std::isdigit(static_cast<unsigned char>(report[at + 5])) == 0)) {
        at = report.find("lost ", at + 1);
    }
    if (at != std::string::npos) {
        const size_t end = report.find("; ", at);
        lost = figuresIn(report.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5));
    }
    Figures older;
    for (const char* back : {" are back at an older version", " is back at an older version"}) {
        if (const size_t end = report.find(back); end != std::string::npos) {
            const size_t parted = report.rfind("; ", end);
            const size_t colon = report.rfind(": ", end);
            const size_t start = parted == std::string::npos  ? colon
                                 : colon == std::string::npos ? parted
                                                              : std::max(parted, colon);
            older = figuresIn(report.substr(start + 2, end - start - 2));
        }
    }
    return {lost, older};
}

} // namespace LossFigures
