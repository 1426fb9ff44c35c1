#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a damaged table file of the world database held that a repair could
// not keep, as far as its bytes can still be read. A repair copies the
// blocks it can read of a table it can open, and nothing of one it cannot
// (a footer or index cut off or damaged); either way it sets the file aside.
// This reads that file the same way: through its index when the index is
// whole, taking the keys of the blocks that fail their checksum or do not
// inflate (read as far as their bytes still make sorted entries); else from
// its first byte, block after block, taking every key of every whole block
// until the first that is not.
//
// A plain value; any thread.
class DamagedTable {
public:
    // The file's bytes (a table: data blocks, each with its type byte and
    // masked CRC-32C, then the filter, meta-index and index blocks and the
    // 48-byte footer).
    static DamagedTable read(std::string_view file);
    // Why the bytes are not a whole table, or empty when they are: the
    // footer's magic number, and the index block and every data block it
    // names against their checksums (only the index is inflated).
    static std::string check(std::string_view file);

    // The keys of the values the repair did not keep, in key order, each
    // once (deletions are left out).
    std::vector<std::string> lostKeys;
    // Whether the index was whole (the repair kept the blocks it could read).
    bool indexWhole = false;
    // Blocks that were lost and whose entries could be read only in part,
    // or not at all: what else they held is unknown.
    int32_t blocksReadInPart = 0;
    // Without a whole index: the reading stopped short of the table's end
    // (a file cut short, or a block damaged), so what followed is unknown.
    bool stoppedShort = false;
    // Without a whole index: the newest value of each key of the whole
    // blocks read from the first byte (the repair kept none of them), in key
    // order; deletions are left out.
    std::vector<std::pair<std::string, std::string>> wholeValues;
};
