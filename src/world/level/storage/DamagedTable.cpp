#include "world/level/storage/DamagedTable.h"

#include "world/level/storage/Crc32c.h"
#include "world/level/storage/DBCoding.h"
#include "world/level/storage/ZlibCompressor.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr uint64_t kTableMagic = 0xdb4775248b80fb57ull;
constexpr size_t kFooterBytes = 48;
// After every block: its type byte and the masked CRC-32C of the block and
// that byte.
constexpr size_t kTrailerBytes = 5;
constexpr uint8_t kStored = 0;
constexpr uint8_t kZlib = static_cast<uint8_t>(leveldb::ZlibCompressor::kId);
// The internal key's last 8 bytes: sequence << 8 | type.
constexpr size_t kKeyTagBytes = 8;
constexpr uint8_t kTypeDeletion = 0;
constexpr uint8_t kTypeValue = 1;
// How far a stored block's end is looked for (blocks are 160 KiB, and may
// run over by one record).
constexpr size_t kMaxStoredBlockBytes = 1 << 20;
// No block inflates to more than this.
constexpr size_t kMaxInflatedBytes = 64u << 20;

struct Handle {
    uint64_t offset = 0;
    uint64_t size = 0;
};

bool _handle(std::string_view& in, Handle& handle) {
    return DBCoding::varint(in, handle.offset) && DBCoding::varint(in, handle.size);
}

// Whether the block at offset, of size bytes, is followed by a trailer that
// matches it.
bool _checksumMatches(std::string_view file, uint64_t offset, uint64_t size) {
    if (offset > file.size() || size > file.size() - offset || file.size() - offset - size < kTrailerBytes) {
        return false;
    }
    const char* block = file.data() + offset;
    const uint32_t crc = Crc32c::extend(0, block, static_cast<size_t>(size) + 1);
    return crc == Crc32c::unmask(DBCoding::fixed32(block + size + 1));
}

// As much of a zlib stream (or, when its header is damaged, of the raw
// deflate stream after it) as inflates; consumed tells how many input bytes
// a stream that ended took, and is 0 when it did not end.
std::string _inflate(std::string_view in, size_t* consumed = nullptr) {
    if (consumed != nullptr) {
        *consumed = 0;
    }
    std::string out;
    for (const bool raw : {false, true}) {
        z_stream stream{};
        const std::string_view input = raw && in.size() >= 2 ? in.substr(2) : in;
        if (inflateInit2(&stream, raw ? -15 : 15) != Z_OK) {
            return out;
        }
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = static_cast<uInt>(std::min<size_t>(input.size(), UINT_MAX));
        out.clear();
        int result = Z_OK;
        char buffer[64 * 1024];
        while (result == Z_OK && out.size() < kMaxInflatedBytes) {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            result = inflate(&stream, Z_NO_FLUSH);
            const size_t produced = sizeof buffer - stream.avail_out;
            out.append(buffer, produced);
            if (result == Z_BUF_ERROR || (result == Z_OK && produced == 0)) {
                break;
            }
        }
        if (result == Z_STREAM_END && consumed != nullptr && !raw) {
            *consumed = input.size() - stream.avail_in;
        }
        inflateEnd(&stream);
        if (!out.empty() || raw) {
            return out;
        }
    }
    return out;
}

// The internal keys and values of a block's entries, in order, while they
// parse and sort. Whole when they end exactly at the restart array (the
// block's last 4 bytes give its count); a block read in part may have lost
// its restart array, and is read to the first entry that does not parse.
struct Entries {
    std::vector<std::pair<std::string, std::string>> entries;
    bool whole = false;
};

bool _isInternalKey(std::string_view key) {
    if (key.size() < kKeyTagBytes) {
        return false;
    }
    const auto type = static_cast<uint8_t>(key[key.size() - kKeyTagBytes]);
    return type == kTypeDeletion || type == kTypeValue;
}

// Internal key order: user keys bytewise, then newer (larger sequence) first.
bool _sortsAfter(std::string_view key, std::string_view previous) {
    const std::string_view user = key.substr(0, key.size() - kKeyTagBytes);
    const std::string_view previousUser = previous.substr(0, previous.size() - kKeyTagBytes);
    if (user != previousUser) {
        return user > previousUser;
    }
    return DBCoding::fixed64(key.data() + user.size()) <
           DBCoding::fixed64(previous.data() + previousUser.size());
}

Entries _entries(std::string_view contents, bool readInPart) {
    Entries result;
    size_t limit = contents.size();
    if (!readInPart) {
        if (contents.size() < 4) {
            return result;
        }
        const uint32_t restarts = DBCoding::fixed32(contents.data() + contents.size() - 4);
        if (restarts == 0 || restarts > (contents.size() - 4) / 4) {
            return result;
        }
        limit = contents.size() - 4 - 4 * size_t(restarts);
    }
    std::string key;
    std::string_view in = contents.substr(0, limit);
    while (!in.empty()) {
        uint64_t shared = 0;
        uint64_t own = 0;
        uint64_t valueSize = 0;
        if (!DBCoding::varint(in, shared) || !DBCoding::varint(in, own) || !DBCoding::varint(in, valueSize) ||
            shared > key.size() || own > in.size() || valueSize > in.size() - own) {
            return result;
        }
        std::string next = key.substr(0, shared);
        next.append(in.data(), own);
        if (!_isInternalKey(next) || (!result.entries.empty() && !_sortsAfter(next, key))) {
            return result;
        }
        key = std::move(next);
        result.entries.emplace_back(key, std::string(in.substr(own, valueSize)));
        in.remove_prefix(own + valueSize);
    }
    result.whole = !readInPart;
    return result;
}

// The contents of a block whose trailer matches: inflated, or as stored.
bool _wholeBlock(std::string_view file, uint64_t offset, uint64_t size, std::string& contents) {
    if (!_checksumMatches(file, offset, size)) {
        return false;
    }
    const std::string_view block = file.substr(offset, size);
    const auto type = static_cast<uint8_t>(file[offset + size]);
    if (type == kStored) {
        contents.assign(block);
        return true;
    }
    contents.clear();
    return type == kZlib && leveldb::ZlibCompressor(-1).decompressInto(block.data(), block.size(), contents,
                                                                       kMaxInflatedBytes);
}

// What can still be read of a block that is not whole.
std::string _blockInPart(std::string_view file, uint64_t offset, uint64_t size) {
    if (offset >= file.size()) {
        return {};
    }
    const std::string_view block = file.substr(offset, std::min<uint64_t>(size, file.size() - offset));
    const bool zlib = offset + size < file.size()
                          ? static_cast<uint8_t>(file[offset + size]) == kZlib
                          : block.size() >= 2 && static_cast<uint8_t>(block[0]) == 0x78;
    return zlib ? _inflate(block) : std::string(block);
}

// The whole block at offset when one starts there: a zlib stream followed
// by its trailer, else stored bytes followed by theirs; its end in end.
bool _blockAt(std::string_view file, size_t offset, std::string& contents, size_t& end) {
    if (file.size() - offset >= 2 && static_cast<uint8_t>(file[offset]) == 0x78 &&
        (static_cast<uint8_t>(file[offset]) * 256 + static_cast<uint8_t>(file[offset + 1])) % 31 == 0) {
        size_t consumed = 0;
        std::string inflated = _inflate(file.substr(offset), &consumed);
        if (consumed > 0 && offset + consumed < file.size() &&
            static_cast<uint8_t>(file[offset + consumed]) == kZlib &&
            _checksumMatches(file, offset, consumed)) {
            contents = std::move(inflated);
            end = offset + consumed + kTrailerBytes;
            return true;
        }
    }
    // A stored block: the first place whose next bytes are a trailer that
    // matches what comes before it.
    uint32_t crc = 0;
    const size_t last = std::min(file.size(), offset + kMaxStoredBlockBytes);
    for (size_t at = offset; at + kTrailerBytes <= last; ++at) {
        if (static_cast<uint8_t>(file[at]) == kStored &&
            Crc32c::extend(crc, file.data() + at, 1) ==
                Crc32c::unmask(DBCoding::fixed32(file.data() + at + 1))) {
            contents.assign(file.substr(offset, at - offset));
            end = at + kTrailerBytes;
            return true;
        }
        crc = Crc32c::extend(crc, file.data() + at, 1);
    }
    return false;
}

void _collect(const Entries& entries, std::set<std::string>& values, std::set<std::string>& seen,
              std::vector<std::pair<std::string, std::string>>* kept = nullptr) {
    for (const auto& [key, value] : entries.entries) {
        std::string user = key.substr(0, key.size() - kKeyTagBytes);
        // The newest entry of a key decides; entries sort newest first.
        if (seen.insert(user).second && static_cast<uint8_t>(key[key.size() - kKeyTagBytes]) == kTypeValue) {
            if (kept != nullptr) {
                kept->emplace_back(user, value);
            }
            values.insert(std::move(user));
        }
    }
}

} // namespace

DamagedTable DamagedTable::read(std::string_view file) {
    DamagedTable table;
    std::set<std::string> values;
    std::set<std::string> seen;

    // Through the index, when the footer and the index are whole.
    std::vector<Handle> blocks;
    if (file.size() >= kFooterBytes && DBCoding::fixed64(file.data() + file.size() - 8) == kTableMagic) {
        std::string_view footer = file.substr(file.size() - kFooterBytes);
        Handle meta;
        Handle index;
        std::string contents;
        if (_handle(footer, meta) && _handle(footer, index) &&
            _wholeBlock(file, index.offset, index.size, contents)) {
            const Entries entries = _entries(contents, false);
            table.indexWhole = entries.whole;
            for (const auto& [key, value] : entries.entries) {
                std::string_view in = value;
                Handle block;
                if (!_handle(in, block) || !in.empty()) {
                    table.indexWhole = false;
                    break;
                }
                blocks.push_back(block);
            }
        }
    }
    if (table.indexWhole) {
        for (const Handle& block : blocks) {
            std::string contents;
            if (_wholeBlock(file, block.offset, block.size, contents) && _entries(contents, false).whole) {
                continue; // kept by the repair
            }
            // A stored block whose damage spared its entries' structure is
            // read whole; any other only as far as its entries still parse.
            const std::string readable = _blockInPart(file, block.offset, block.size);
            Entries entries = _entries(readable, false);
            if (!entries.whole) {
                entries = _entries(readable, true);
                ++table.blocksReadInPart;
            }
            _collect(entries, values, seen);
        }
        table.lostKeys.assign(values.begin(), values.end());
        return table;
    }

    // From the first byte, block after block: none of it was kept. The data
    // blocks end at the first whole block that holds no entries that sort
    // (the filter, the meta-index) or whose values are block handles (the
    // index).
    std::set<uint64_t> starts;
    for (size_t at = 0; at < file.size();) {
        std::string contents;
        size_t end = 0;
        if (!_blockAt(file, at, contents, end)) {
            table.stoppedShort = true;
            break;
        }
        const Entries entries = _entries(contents, false);
        const bool index =
            !entries.entries.empty() &&
            std::all_of(entries.entries.begin(), entries.entries.end(), [&](const auto& entry) {
                std::string_view in = entry.second;
                Handle handle;
                return _handle(in, handle) && in.empty() && starts.contains(handle.offset);
            });
        if (!entries.whole || entries.entries.empty() || index) {
            break;
        }
        _collect(entries, values, seen, &table.wholeValues);
        starts.insert(at);
        at = end;
    }
    table.lostKeys.assign(values.begin(), values.end());
    return table;
}

std::string DamagedTable::check(std::string_view file) {
    if (file.size() < kFooterBytes) {
        return "it is shorter than a table's footer";
    }
    if (DBCoding::fixed64(file.data() + file.size() - 8) != kTableMagic) {
        return "its footer is not a table's";
    }
    std::string_view footer = file.substr(file.size() - kFooterBytes);
    Handle meta;
    Handle index;
    std::string contents;
    if (!_handle(footer, meta) || !_handle(footer, index) ||
        !_wholeBlock(file, index.offset, index.size, contents)) {
        return "its index block does not match its checksum";
    }
    const Entries entries = _entries(contents, false);
    if (!entries.whole) {
        return "its index block does not read";
    }
    for (const auto& [key, value] : entries.entries) {
        std::string_view in = value;
        Handle block;
        if (!_handle(in, block) || !in.empty()) {
            return "its index block does not read";
        }
        if (!_checksumMatches(file, block.offset, block.size)) {
            return "its data block at byte " + std::to_string(block.offset) + " does not match its checksum";
        }
    }
    return {};
}
