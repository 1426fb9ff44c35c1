// Writes the generated seeds of every fuzz target:
//   fuzz_seeds fuzz/corpus
// makes fuzz/corpus/<target>/seed-<name> for each seed below. The seeds are
// small and made by this program alone, so the corpus can be rebuilt.

#include "support/GoldenPackets.h"
#include "support/LegacyWorldFixtures.h"

#include "RakNet/BitStream.h"
#include "RakNet/RakString.h"
#include "nbt/ByteArrayTag.h"
#include "nbt/CompoundTag.h"
#include "nbt/DoubleTag.h"
#include "nbt/FloatTag.h"
#include "nbt/IntArrayTag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "nbt/StringTag.h"
#include "util/StringByteOutput.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/ZlibCompressor.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <random>
#include <string>

namespace {

using Seeds = std::map<std::string, std::string>;

// Gives one tag tree in the form that Tag writes, root name included. Most tag seeds pass through
// here, so they are well formed until a caller cuts or joins the bytes. The output object appends
// to the local string by reference, so the string is complete once the write returns.
std::string encode(const CompoundTag& root) {
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&root, out);
    return bytes;
}

// The mt19937 sequence is fixed by the C++ standard, so a seed number gives the same bytes on any
// platform; a standard distribution would not promise that. Each draw keeps just its low eight
// bits. A shorter result with the same seed is a prefix of a longer one, so callers pass different
// seeds.
std::string randomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// The values are picked so that a reader of the wrong width would change them: 300 does not fit in
// a byte, -70000 does not fit in 16 bits, INT64_MIN is the lowest 64-bit value and -1e300 is far
// outside the range of a float.
std::unique_ptr<CompoundTag> everyKind() {
    auto root = std::make_unique<CompoundTag>();
    root->setName("root");
    root->putByte("byte", -3);
    root->putShort("short", 300);
    root->putInt("int", -70000);
    root->putInt64("long", INT64_MIN);
    root->putFloat("float", 0.5f);
    root->put("double", std::make_unique<DoubleTag>(-1e300));
    root->putString("string", "text");
    root->put("bytes", std::make_unique<ByteArrayTag>(std::vector<uint8_t>{1, 2, 3}));
    root->put("ints", std::make_unique<IntArrayTag>(std::vector<int32_t>{-1, 0, 1}));
    auto floats = std::make_unique<ListTag>();
    for (float f : {1.0f, 2.0f, 3.0f}) {
        auto element = std::make_unique<CompoundTag>();
        element->putFloat("f", f);
        floats->add(std::move(element));
    }
    root->put("list", std::move(floats));
    auto inner = std::make_unique<CompoundTag>();
    inner->putString("name", "inner");
    // A list with no elements has none to take its element type from, which is a case of its own
    // for writer and reader.
    inner->put("empty", std::make_unique<ListTag>());
    root->putCompound("compound", std::move(inner));
    return root;
}

Seeds tagTreeSeeds() {
    Seeds seeds;
    CompoundTag empty;
    seeds["empty-root"] = encode(empty);
    seeds["every-kind"] = encode(*everyKind());

    auto nested = std::make_unique<CompoundTag>();
    // Wraps from the inside out: a pass moves the tree so far into a new compound and then makes
    // that compound the tree. The second move has to follow the first, as nested is null in
    // between. Twenty passes put 20 compounds around the empty one, 21 levels in all.
    for (int i = 0; i < 20; ++i) {
        auto outer = std::make_unique<CompoundTag>();
        outer->putCompound("c", std::move(nested));
        nested = std::move(outer);
    }
    seeds["nested-compounds"] = encode(*nested);

    auto lists = std::make_unique<ListTag>();
    for (int i = 0; i < 20; ++i) {
        auto outer = std::make_unique<ListTag>();
        outer->add(std::move(lists));
        lists = std::move(outer);
    }
    // A root has to be a compound, so the 21 nested lists hang from a holder under one name.
    CompoundTag holder;
    holder.put("lists", std::move(lists));
    seeds["nested-lists"] = encode(holder);

    // Out of order and repeated names, as a foreign writer may leave them.
    seeds["unsorted-keys"] = std::string("\x0A\x00\x00"
                                         "\x01\x01\x00z\x01"
                                         "\x01\x01\x00"
                                         "a\x02"
                                         "\x01\x01\x00z\x03"
                                         "\x00",
                                         19);
    // The count FF FF FF 7F is 0x7FFFFFFF, lowest byte first, with a single byte after it. A
    // reader that reserved room for the stated count would ask for two billion elements. The
    // explicit 13 is needed because a plain literal would end at its first zero byte.
    seeds["huge-list-count"] = std::string("\x0A\x00\x00\x09\x01\x00x\x0A\xFF\xFF\xFF\x7F\x00", 13);
    // The string states a length of 0x7FFE, or 32766, and three bytes follow. The literal is split
    // before "abc" because a hex escape takes in as many hex digits as it finds, and a, b and c
    // are hex digits.
    seeds["string-past-end"] = std::string("\x0A\x00\x00\x08\x01\x00s\xFE\x7F"
                                           "abc",
                                           12);
    return seeds;
}

Seeds zlibSeeds() {
    const leveldb::ZlibCompressor compressor(-1);
    // Builds one input: capSteps in two bytes, low byte first, ahead of the compressed data. 16
    // becomes 10 00 and 256 becomes 00 01. The hand-written dictionary seed below starts with the
    // same 10 00, so a change to this prefix must be made there too.
    auto stream = [&](uint16_t capSteps, const std::string& raw) {
        std::string bytes{static_cast<char>(capSteps & 0xFF), static_cast<char>(capSteps >> 8)};
        compressor.compressInto(raw.data(), raw.size(), bytes);
        return bytes;
    };
    Seeds seeds;
    seeds["empty"] = stream(1, "");
    seeds["text"] = stream(16, "a few words, a few words, a few words");
    // Zeros compress to a tiny stream, so a small input asks for 65536 bytes of output. This one
    // and the next press on the output cap, where random bytes, which hardly shrink, press on the
    // input side.
    seeds["zeros-over-cap"] = stream(16, std::string(64 << 10, '\0'));
    seeds["zeros-at-cap"] = stream(256, std::string(4096, '\0'));
    seeds["random"] = stream(64, randomBytes(700, 1));
    std::string truncated = stream(16, randomBytes(200, 2));
    // Half of the whole input goes. The two prefix bytes stay, since 200 random bytes do not
    // compress to anything near so little, and the stream breaks off before its end marker and
    // checksum.
    truncated.resize(truncated.size() / 2);
    seeds["truncated"] = truncated;
    std::string trailing = stream(16, "tail");
    // The stream itself is whole here, so inflating reaches its end with twelve bytes of input
    // still unread.
    trailing += "after the end";
    seeds["trailing-bytes"] = trailing;
    // A header that asks for a preset dictionary.
    seeds["dictionary"] = std::string("\x10\x00\x78\xBB\x00\x00\x00\x01\x03\x00", 10);
    return seeds;
}

Seeds byteStreamSeeds() {
    Seeds seeds;
    // The count of 13 keeps the zero bytes, and the split keeps "ab" from being read as part of
    // the hex escape before it.
    seeds["short"] = std::string("\x00\x00\x00\x00\x05\x00\x00\x00\x03\x06\x01"
                                 "ab",
                                 13);
    // The sizes grow with the square of i: 40, 160, 360 and 640 bytes. The seeds 101 to 104 differ
    // from those of the bit stream inputs (201 to 206), so no input is a prefix of another.
    for (uint32_t i = 1; i <= 4; ++i) {
        seeds["random-" + std::to_string(i)] = randomBytes(40 * i * i, 100 + i);
    }
    return seeds;
}

Seeds bitStreamSeeds() {
    Seeds seeds;
    for (uint32_t i = 1; i <= 6; ++i) {
        seeds["random-" + std::to_string(i)] = randomBytes(60 * i * i, 200 + i);
    }
    return seeds;
}

// Item stacks in their network form: int16 id, count, int16 aux, then an
// int16 length and that many bytes of one named compound.
std::string itemStack(int16_t id, uint8_t count, int16_t aux, const std::string& userData) {
    // The fields are whole bytes, so the stream stays byte aligned and records can be joined end
    // to end. Five stone with no user data is seven bytes: 00 01, 05, 00 00, 00 00.
    RakNet::BitStream stream;
    stream.Write(id);
    stream.Write(count);
    stream.Write(aux);
    // The length is a signed 16-bit field, so the user data must stay within 32767 bytes; a longer
    // string would write a wrong or negative length in front of its bytes.
    stream.Write(static_cast<int16_t>(userData.size()));
    stream.Write(userData.data(), static_cast<unsigned int>(userData.size()));
    return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed());
}

Seeds itemStackSeeds() {
    CompoundTag display;
    display.putString("Name", "Rock");
    CompoundTag userData;
    userData.setName("tag");
    // The clone gives the outer compound a child of its own, while display remains a local object
    // with its own lifetime.
    userData.putCompound("display", display.clone());
    userData.putInt("RepairCost", 3);
    const std::string named = encode(userData);
    Seeds seeds;
    // The two bytes are an id of -1 and nothing more. It is the shortest record, matching the 16
    // bits that the item stack target expects a read to consume at least.
    seeds["empty"] = std::string("\xFF\xFF", 2);
    seeds["five-stone"] = itemStack(1, 5, 0, "");
    seeds["named-stone"] = itemStack(1, 1, 2, named);
    // A good stack follows the odd one, so the reader comes out right on the second only if it
    // consumed the first to its last byte, the four bytes of user data included.
    seeds["unknown-id"] = itemStack(600, 3, 7, "abcd") + itemStack(4, 1, 0, "");
    // The air record is written by hand because it has five bytes, id, count and aux, and no
    // length field; itemStack would add two more.
    seeds["air-then-wool"] = std::string("\x00\x00\x03\x00\x07", 5) + itemStack(35, 2, 14, "");
    // Seven of the twelve bytes are the fixed fields, so five bytes of the compound remain while
    // the length still gives its full size.
    seeds["length-past-end"] = itemStack(1, 1, 0, named).substr(0, 12);
    seeds["not-a-compound"] = itemStack(1, 1, 0, std::string("\x01\x00\x00\x07", 4));
    return seeds;
}

// A "level.dat": the header (version, payload length) and the payload.
std::string levelDat(int32_t version, const std::string& payload) {
    // The stated length is taken from the payload, so a file made here agrees with itself. Callers
    // that want a wrong length cut or extend the result afterwards, which leaves the eight header
    // bytes as they were.
    std::string bytes;
    StringByteOutput out(bytes);
    out.writeInt(version);
    out.writeInt(static_cast<int32_t>(payload.size()));
    return bytes + payload;
}

// The tag form of the settings, with a fixed time of writing.
std::string settingsPayload(const LevelData& data, const CompoundTag* player = nullptr) {
    const std::unique_ptr<CompoundTag> tag = data.createTag();
    // Replaces the time that createTag put there. With the real time left in, a rebuilt corpus
    // would differ from the last one on every run.
    tag->putInt64("LastPlayed", 1400000000);
    if (player != nullptr) {
        // The player is cloned because the tree takes ownership of its child, while the caller
        // keeps the compound it passed in.
        tag->putCompound("Player", player->clone());
    }
    return encode(*tag);
}

// The old bit-stream payload.
std::string oldPayload(int32_t seed, const std::string& name, int creativeBit) {
    // The order of the writes is the format. Seed, three spawn coordinates, time and last-played
    // time take 4 + 12 + 4 + 8 = 28 bytes, which is where the old level.dat target looks for the
    // name.
    RakNet::BitStream stream;
    stream.Write(seed);
    stream.Write(int32_t{12});
    stream.Write(int32_t{70});
    stream.Write(int32_t{-40});
    stream.Write(int32_t{6000});
    stream.Write(int64_t{1300000000});
    stream.Write(RakNet::RakString(name));
    // A negative creativeBit leaves the bit out, 0 writes a clear bit and anything else a set one.
    // One bit still costs a byte in the result, as the byte count rounds up: "Old" gives 33 bytes
    // without the bit and 34 with it, the last being 0x80 when it is set.
    if (creativeBit >= 0) {
        stream.Write(creativeBit != 0);
    }
    return {reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed()};
}

Seeds levelDatSeeds() {
    Seeds seeds;
    LevelData defaults;
    // In these seeds versions 2 to 4 go with the tag form and version 1 with the old bit stream.
    seeds["tag-defaults"] = levelDat(4, settingsPayload(defaults));
    LevelData survival;
    survival.levelName = "Survival";
    survival.seed = -1;
    survival.gameType = 0;
    survival.spawn = TilePos(-300, 70, 12);
    survival.time = 24000;
    survival.rainLevel = 0.5f;
    survival.rainTime = 100;
    survival.dayCycleStopTime = 5000;
    survival.hasBeenLoadedInCreative = true;
    seeds["tag-survival"] = levelDat(4, settingsPayload(survival));
    CompoundTag player;
    player.putShort("Health", 20);
    // The player tag is read and never written back, so the level.dat target clears it before its
    // round trip; this seed is what makes the decoder read one.
    seeds["tag-with-player"] = levelDat(3, settingsPayload(defaults, &player));
    seeds["old-form"] = levelDat(1, oldPayload(31337, "Legacy world", 1));
    seeds["old-form-without-bit"] = levelDat(1, oldPayload(-5, "No bit", -1));
    std::string cut = levelDat(4, settingsPayload(survival));
    // The header was written before the cut and still states the full length, nine bytes more than
    // the file holds.
    cut.resize(cut.size() - 9);
    seeds["length-past-end"] = cut;
    // Four bytes lie beyond the stated length; the header does not count them.
    seeds["trailing-bytes"] = levelDat(2, settingsPayload(defaults)) + "more";
    return seeds;
}

Seeds levelDatOldSeeds() {
    Seeds seeds;
    seeds["creative-bit"] = oldPayload(7, "Old", 1);
    seeds["without-bit"] = oldPayload(-7, "Old", -1);
    seeds["empty-name"] = oldPayload(0, "", 0);
    // The explicit 5 keeps the zero and the letters after it in the string; from the plain literal
    // it would be just "ab".
    seeds["name-with-zero"] = oldPayload(1, std::string("ab\0cd", 5), 1);
    // 31 bytes hold the 28 fixed ones, the two of the name length and one letter out of three. The
    // name would end at 33, so loadOld has to refuse the payload and change nothing.
    seeds["short"] = oldPayload(1, "Old", 1).substr(0, 31);
    return seeds;
}

// A whole terrain record: tiles, three nibble blocks, heights (some past the
// top) and column records (some naming no biome).
std::string terrainRecord() {
    // The parts must follow in this order, as nothing in the record marks where one ends. With T
    // tiles and C columns it is T + 3T/2 + 5C bytes long. One generator serves tiles and nibbles,
    // so a change in the number of draws for the tiles alters the nibbles after them too.
    std::string bytes;
    std::mt19937 random(7);
    for (int i = 0; i < kChunkTileCount; ++i) {
        // The low seven bits of the index are the height, so tiles run up one column of 128 before
        // the next begins. Tiles 0 to 59 of a column get 1, 60 to 63 get 3, 64 gets 2, and above
        // that about one in fifty gets 18 and the rest 0.
        const int y = i & 127;
        bytes.push_back(static_cast<char>(y < 60                 ? 1
                                          : y < 64               ? 3
                                          : y == 64              ? 2
                                          : (random() % 50 == 0) ? 18
                                                                 : 0));
    }
    for (int block = 0; block < 3; ++block) {
        // Two tiles share a byte, hence half the count. The middle block has both nibbles at 15;
        // in the other two the low nibble is 0 to 3 and the high one is 0.
        for (int i = 0; i < kChunkTileCount / 2; ++i) {
            bytes.push_back(static_cast<char>(block == 1 ? 0xFF : random() % 4));
        }
    }
    for (int i = 0; i < kChunkColumnCount; ++i) {
        // Heights cycle through 65, 66 and 67. Column 5 gets 200, which no column of 128 tiles can
        // have, so a reader that used it unchecked would index past the column.
        bytes.push_back(static_cast<char>(i == 5 ? 200 : 65 + i % 3));
    }
    for (int i = 0; i < kChunkColumnCount; ++i) {
        // A column record is four bytes, the biome first. Every fourth column gets 250, the one
        // that names no biome.
        const char biomes[] = {1, 2, 12, static_cast<char>(250)};
        bytes.push_back(biomes[i % 4]);
        bytes.push_back(static_cast<char>(0x40));
        bytes.push_back(static_cast<char>(0x90));
        bytes.push_back(static_cast<char>(0x30));
    }
    return bytes;
}

Seeds terrainSeeds() {
    const std::string whole = terrainRecord();
    // The first 1000 bytes are tiles alone: seven full columns of 128 and 104 tiles of the eighth.
    // The nibbles, heights and column records are missing altogether.
    return {{"whole", whole}, {"cut-short", whole.substr(0, 1000)}};
}

// Gives one complete root compound, so a chunk's tile entities are simply several results joined.
// A chest also gets one stack in slot 3; other ids carry just their place.
std::string tileEntity(const std::string& id, int32_t x, int32_t y, int32_t z) {
    CompoundTag tag;
    tag.putString("id", id);
    tag.putInt("x", x);
    tag.putInt("y", y);
    tag.putInt("z", z);
    if (id == "Chest") {
        auto items = std::make_unique<ListTag>();
        auto item = std::make_unique<CompoundTag>();
        item->putByte("Slot", 3);
        item->putShort("id", 264);
        item->putByte("Count", 5);
        items->add(std::move(item));
        tag.put("Items", std::move(items));
    }
    return encode(tag);
}

// For the chunk at (1, -1): x 16 to 31, z -16 to -1.
Seeds tileEntitySeeds() {
    Seeds seeds;
    // The three places reach the limits of the chunk: x 31, y 127 and z -16 in one, y 0 and z -1
    // in another. A bound that is off by one would drop a good tile entity.
    seeds["in-the-chunk"] =
        tileEntity("Chest", 17, 10, -3) + tileEntity("Furnace", 31, 127, -16) + tileEntity("Sign", 20, 0, -1);
    // Each place is wrong on one axis alone, so no other check can hide a missing one. 300 is
    // there because it becomes 44 when cut to a byte, which would look like a good height.
    seeds["outside-the-chunk"] = tileEntity("Chest", 5, 10, -3) + tileEntity("Chest", 17, 128, -3) +
                                 tileEntity("Chest", 17, -1, -3) + tileEntity("Chest", 17, 300, -3);
    seeds["twice-on-one-tile"] = tileEntity("Chest", 18, 4, -8) + tileEntity("Furnace", 18, 4, -8);
    seeds["unknown-id"] = tileEntity("Nothing", 18, 4, -8) + tileEntity("MobSpawner", 19, 4, -8);
    seeds["damaged-tail"] = tileEntity("Chest", 17, 10, -3) + std::string("\x0A\xFF\xFF", 3);
    return seeds;
}

Seeds extraDataSeeds() {
    // The count is written as given and not taken from the pairs, so that a seed can claim more
    // than it holds. A pair is six bytes, a 32-bit index and a 16-bit value.
    auto record = [](int32_t count, std::initializer_list<std::pair<int32_t, int16_t>> pairs) {
        std::string bytes;
        StringByteOutput out(bytes);
        out.writeInt(count);
        for (const auto& [index, value] : pairs) {
            out.writeInt(index);
            out.writeShort(value);
        }
        return bytes;
    };
    Seeds seeds;
    seeds["pairs"] = record(3, {{5, 78}, {32767, 1}, {100, -1}});
    seeds["count-past-the-pairs"] = record(0x7FFFFFFF, {{5, 78}, {6, 0}});
    // -1 and 32768 lie just outside the indices 0 to 32767. The good pair after them shows whether
    // a reader skips a bad index and goes on.
    seeds["out-of-range"] = record(3, {{-1, 3}, {32768, 3}, {5, 0}});
    // Two are promised and one is whole; the second stops after two of the four bytes of its
    // index.
    seeds["pair-cut-short"] = record(2, {{5, 7}}) + std::string("\x08\x00", 2);
    return seeds;
}

Seeds biomeStateSeeds() {
    // The count here is a single byte. Three pairs make 1 + 3 * 2 = 7 bytes, while FF claims 255
    // pairs with three bytes behind it.
    return {
        {"pairs", std::string("\x03\x01\x04\x0c\x08\x02\x00", 7)},
        {"count-past-the-pairs", std::string("\xFF\x01\x04\x02", 4)},
        {"empty", std::string("\x00", 1)},
    };
}

// Payloads short of a whole chunk keep the seeds small; the region file does
// not look inside them.
Seeds regionFileSeeds() {
    Seeds seeds;
    seeds["empty-table"] = LegacyWorld::regionFile({});
    // A stored length counts its own four bytes, so the one-byte payload has length 5, the
    // smallest that the region file target accepts. The other two give a short chunk and a longer
    // one at the first and last places of the table.
    const std::map<std::pair<int32_t, int32_t>, std::string> payloads = {
        {{0, 0}, randomBytes(300, 10)}, {{31, 31}, randomBytes(5000, 11)}, {{3, 7}, std::string(1, '\x01')}};
    seeds["three-chunks"] = LegacyWorld::regionFile(payloads);
    seeds["length-past-end"] = LegacyWorld::regionFile(payloads, 4096);
    seeds["length-too-short"] = LegacyWorld::regionFile(payloads, -4);
    std::string intoTable = LegacyWorld::regionFile(payloads);
    // Offsets 4 and 8 are the entries of chunks (1, 0) and (2, 0), which hold no payload. The
    // sector is the entry shifted right by eight: 0x000001 gives sector 0, inside the table, and
    // 0xFFFFFF01 gives 16777215, far past the end. The three real chunks keep their entries.
    LegacyWorld::putUint32(intoTable, 4, 0x000001);
    LegacyWorld::putUint32(intoTable, 8, 0xFFFFFF01);
    seeds["entries-into-table-and-past-end"] = intoTable;
    // 61 bytes hold fifteen entries of four bytes and one byte of the sixteenth, so a read of the
    // table itself comes up short.
    seeds["short-table"] = LegacyWorld::regionFile(payloads).substr(0, 61);
    std::string cut = LegacyWorld::regionFile(payloads);
    // Takes 3996 bytes off the end and leaves the table and the stored lengths as they were.
    cut.resize(cut.size() - 4096 + 100);
    seeds["last-chunk-cut"] = cut;
    return seeds;
}

// Old entities name their kind by a string, unlike entityRecord below, which writes a number.
std::unique_ptr<CompoundTag> oldEntity(const std::string& id, float x, float y, float z) {
    auto entity = std::make_unique<CompoundTag>();
    entity->putString("id", id);
    entity->put("Pos", ListTagFloatAdder(x)(y)(z).done());
    return entity;
}

Seeds chunkEntitySeeds() {
    CompoundTag pig;
    pig.putString("id", "Pig");
    pig.put("Pos", ListTagFloatAdder(3.5f)(70.0f)(9.25f).done());
    pig.putShort("Health", 10);
    // The same bytes serve three seeds. In two of them the whole pig comes first, then damage, so
    // a reader can be seen to keep what it read before the broken part.
    const std::string one = encode(pig);
    return {
        {"two-entities", one + encode(*oldEntity("Sheep", 1.0f, 64.0f, 2.0f))},
        {"damaged-tail", one + std::string("\x0A\x00\x00\x09\x01\x00x\x0A\xFF\xFF", 10)},
        {"cut-short", one + one.substr(0, one.size() / 2)},
    };
}

Seeds entitiesDatSeeds() {
    CompoundTag root;
    auto entities = std::make_unique<ListTag>();
    entities->add(oldEntity("Pig", 3.5f, 70.0f, 9.25f));
    entities->add(oldEntity("Sheep", -0.5f, 64.0f, 255.9f));
    // 1e30 is a valid float, but no integer type in use for coordinates can hold it, and
    // converting it to one is undefined in C++. The sheep stands at fractions near 0 and 256,
    // where rounding and truncation give different tiles.
    entities->add(oldEntity("Cow", 1e30f, 0.0f, -1e30f));
    auto tileEntities = std::make_unique<ListTag>();
    auto chest = std::make_unique<CompoundTag>();
    chest->putString("id", "Chest");
    chest->putInt("x", 17);
    chest->putInt("y", 10);
    chest->putInt("z", -3);
    tileEntities->add(std::move(chest));
    root.put("Entities", std::move(entities));
    root.put("TileEntities", std::move(tileEntities));
    Seeds seeds;
    seeds["entities-and-tile-entities"] = LegacyWorld::entitiesFile(root);
    seeds["empty-root"] = LegacyWorld::entitiesFile(CompoundTag());
    std::string longer = LegacyWorld::entitiesFile(root);
    // Overwrites the length at offset 8 with the size of the whole file. The twelve bytes up to
    // the end of that field are counted as well, so the length runs past the end by that much.
    LegacyWorld::putUint32(longer, 8, static_cast<uint32_t>(longer.size()));
    seeds["length-past-end"] = longer;
    // Ten bytes stop halfway through the four-byte length at offset 8.
    seeds["short-header"] = LegacyWorld::entitiesFile(root).substr(0, 10);
    return seeds;
}

Seeds uniformsSeeds() {
    // Groups come as arrays of one-member objects and, in "Packed", as plain objects with b before
    // a. The type names include one that is unknown and one that differs from a used name by case
    // alone.
    return {
        {"groups", R"({"WorldConstants": [{"WORLDVIEWPROJ": "Matrix4x4"}, {"WORLD": "Matrix4x4"}],
                       "ShaderConstants": [{"CURRENT_COLOR": "Float4"}, {"DARKEN": "Float4"}],
                       "Packed": {"b": {"Y": "Float2"}, "a": {"X": "Float3"}}})"},
        {"every-type", R"({"B": [{"a": "Float1"}, {"b": "Int3"}, {"c": "Matrix3x3"}, {"d": "Matrix2x2"},
                                 {"e": "Sampler2d"}, {"f": "UnknownPrimitiveType"}, {"g": "float4"}]})"},
        {"not-json", "{\"B\": [{"},
    };
}

Seeds materialSeeds() {
    // Names the same file twice, once with a define and a tag and once plain, so its materials
    // load in two variants. The target asks for "a" and for "b_t", the second being b with the tag
    // added.
    const std::string list = R"([{"path": "m.json", "defines": ["A"], "tag": "_t"}, {"path": "m.json"}])";
    // The zero byte is where the target splits list from materials. It is built as std::string(1,
    // '\0') because adding a "\0" literal would append nothing. "x:y" and "y:x" refer to each
    // other, so following the names has to end somewhere.
    return {
        {"named", list + std::string(1, '\0') +
                      R"({"a": {"states": ["Blending", "PolygonOffset"], "polygonOffsetLevel": 1.5},
                          "b:a": {"frontFace": {"stencilFunc": "Equal"}, "stencilRef": 3, "defines": ["B"]},
                          "x:y": {}, "y:x": {}, "c:b": {"vertexShader": "shaders/v", "fragmentShader": "shaders/f"}})"},
        {"single",
         list + std::string(1, '\0') +
             R"({"vertexShader": "shaders/v", "fragmentShader": "shaders/f", "depthFunc": "Equal"})"},
    };
}

Seeds clientTextSeeds() {
    // The lines mix both line endings and values a parser may trip over: a number too large for 32
    // bits, a negative one, "nan", a value with a colon of its own and a line with none.
    const std::string options = "mp_username:Ann\ngame_difficulty:7\ngfx_dpadscale:2.5\r\n"
                                "gfx_renderdistance:9\ngfx_renderdistance_new:99999999999\n"
                                "game_thirdperson:-1\ngame_language:a:b\naudio_music:nan\nno colon\n";
    // The first three bytes are a UTF-8 byte order mark; a reader that kept it would make it part
    // of the first key.
    const std::string language = "\xEF\xBB\xBFhello=Hello %s and %1$s %2\r\n## comment\n"
                                 "  tab=Cut\there\nref=%hello ## note\nkey=%d%%%9\n";
    return {
        {"both", options + std::string(1, '\0') + language},
        {"options-only", options},
    };
}

Seeds uiDefinitionSeeds() {
    // The first seed holds two documents around a zero byte, with loops in them: b is based on a
    // and a on b, and grid g has the template cell, which contains g again. In "repeating-bases"
    // four levels of three children give 81 copies of e, each a grid of 40 by 40, so six short
    // definitions stand for 129600 items.
    return {
        {"inheritance-and-children",
         R"({"namespace": "n", // a comment
             "b@a": {"mid": 2, "controls": [{"kid@n.a": {"text": "own"}}]},
             "a": {"type": "panel", "size": ["100% - 10px", "50%x"], "offset": [5, "2px"],
                   "controls": [{"l": {"type": "label", "text": "#name", "color": [1, 0]}}]},
             "g": {"type": "grid", "grid_dimensions": [3, 2], "grid_item_template": "n.cell"},
             "cell": {"type": "grid_item", "controls": [{"x@n.g": {}}]}})" +
             std::string(1, '\0') +
             R"({"namespace": "n", "a@b": {}, "s": {"type": "screen", "controls": [{"@n.b": {}},
                 {"t": {"type": "tab", "tab_content": "l"}}, {"sb": {"type": "scrollbar", "scrollbar_box": "x",
                 "controls": [{"x": {"type": "scrollbar_box"}}]}}]}})"},
        {"repeating-bases",
         R"({"a": {"type": "panel", "controls": [{"x@b": {}}, {"y@b": {}}, {"z@b": {}}]},
             "b": {"type": "panel", "controls": [{"x@c": {}}, {"y@c": {}}, {"z@c": {}}]},
             "c": {"type": "panel", "controls": [{"x@d": {}}, {"y@d": {}}, {"z@d": {}}]},
             "d": {"type": "panel", "controls": [{"x@e": {}}, {"y@e": {}}, {"z@e": {}}]},
             "e": {"type": "grid", "grid_dimensions": [40, 40], "grid_item_template": "f"},
             "f": {"type": "grid_item"}})"},
        {"not-json", "{\"n\": {\"controls\": ["},
    };
}

Seeds imageSeeds() {
    // 2 x 1 uncompressed and run-length TGAs, and a 2 x 2 PNG.
    std::string tga(18, '\0');
    // Sets the type to uncompressed colour, then the low bytes of width and height, 24 bits a
    // pixel and the origin at the top. Two pixels of three bytes need the six bytes added below.
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 1;
    tga[16] = 24;
    tga[17] = 0x20;
    std::string rle = tga;
    // Type 10 is the run-length form. Its data is one packet: 0x81 has the run bit set and a count
    // of 1 + 1, so the three bytes after it stand for both pixels.
    rle[2] = 10;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 2;
    png.format = PNG_FORMAT_RGBA;
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 0};
    png_alloc_size_t pngSize = 0;
    // With no buffer, libpng reports just the size needed; the second call writes into a string of
    // that size. A row stride of 0 means that rows are packed, which fits the 16 bytes of 2 x 2
    // RGBA pixels.
    png_image_write_to_memory(&png, nullptr, &pngSize, 0, pixels, 0, nullptr);
    std::string pngBytes(pngSize, '\0');
    png_image_write_to_memory(&png, pngBytes.data(), &pngSize, 0, pixels, 0, nullptr);
    return {
        {"tga", tga + std::string("\x01\x02\x03\x04\x05\x06", 6)},
        {"tga-rle", rle + std::string("\x81\x01\x02\x03", 4)},
        {"png", pngBytes},
    };
}

Seeds entityDataSeeds() {
    // A plain entity's first changes, a name tag, a stack and a position.
    const std::string plain("\x00\x00\x21\x2C\x01\x82\x00\x00\x03\x01\x04\x00\x0F\x00\x7F", 15);
    // Whole lists close with 7F. The last two seeds lack it: one breaks off inside a string and
    // the other simply stops. The explicit counts keep the zero bytes within the literals.
    return {
        {"plain-entity", plain},
        {"name-tag", std::string("\x82\x03\x00"
                                 "abc"
                                 "\x7F",
                                 7)},
        {"stacks", std::string("\xA5\x01\x00\x03\x02\x00\xA6\x00\x02\x01\x00\x00\x7F", 13)},
        {"position-and-long", std::string("\xD1\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x02\x00\x00\x00"
                                          "\xFF\x05\x00\x00\x00\x00\x00\x00\x00\x7F",
                                          23)},
        {"string-past-end", std::string("\x82\xFF\x7F"
                                        "ab",
                                        5)},
        {"unterminated", std::string("\x00\x05\x21\x01", 4)},
    };
}

std::string entityRecord(int32_t id, std::initializer_list<float> pos, std::initializer_list<float> motion,
                         const std::function<void(CompoundTag&)>& extra = nullptr) {
    // Position and motion are written with as many entries as the caller gives, none included, so
    // that lists too short for three axes can be made.
    CompoundTag entity;
    entity.putInt("id", id);
    entity.putInt64("UniqueID", 7);
    auto position = std::make_unique<ListTag>();
    for (const float v : pos) {
        position->add(std::make_unique<FloatTag>(v));
    }
    entity.put("Pos", std::move(position));
    auto velocity = std::make_unique<ListTag>();
    for (const float v : motion) {
        velocity->add(std::make_unique<FloatTag>(v));
    }
    entity.put("Motion", std::move(velocity));
    // Both angles are past one turn: 725 is two turns and 5 degrees, -400 one turn back and 40
    // more. A loaded entity must end up within 360 either way.
    entity.put("Rotation", ListTagFloatAdder(725.0f)(-400.0f).done());
    entity.putShort("Fire", 20);
    // The test is needed because calling an empty std::function throws. The hook runs last, so it
    // can add keys or replace those set above.
    if (extra) {
        extra(entity);
    }
    return encode(entity);
}

// A mob's keys, damaged: six armour entries, an attribute of no name, a
// modifier of an operand that does not exist, buffs of no duration, effects
// of unknown ids and out-of-range amplifiers.
void mobKeys(CompoundTag& mob) {
    mob.putShort("Health", 300);
    auto armor = std::make_unique<ListTag>();
    // Six pieces go into a list for a mob that saves four, with ids 298 to 303 and damage from 0
    // down to -5.
    for (int16_t i = 0; i < 6; ++i) {
        auto piece = std::make_unique<CompoundTag>();
        piece->putShort("id", static_cast<int16_t>(298 + i));
        piece->putByte("Count", 1);
        piece->putShort("Damage", static_cast<int16_t>(-i));
        armor->add(std::move(piece));
    }
    mob.put("Armor", std::move(armor));
    auto attributes = std::make_unique<ListTag>();
    auto health = std::make_unique<CompoundTag>();
    health->putString("Name", "generic.health");
    health->putFloat("Base", 40.0f);
    health->putFloat("Current", 1e30f);
    auto modifiers = std::make_unique<ListTag>();
    auto modifier = std::make_unique<CompoundTag>();
    modifier->putString("Name", "odd");
    modifier->putFloat("Amount", 3.0f);
    modifier->putInt("Operation", 1);
    modifier->putInt("Operand", 7);
    modifier->putInt64("UUIDMost", 1);
    modifiers->add(std::move(modifier));
    health->put("Modifiers", std::move(modifiers));
    auto buffs = std::make_unique<ListTag>();
    auto buff = std::make_unique<CompoundTag>();
    buff->putFloat("Amount", 5.0f);
    buff->putInt("Duration", 0);
    buff->putInt("Type", 7);
    buffs->add(std::move(buff));
    health->put("TemporalBuffs", std::move(buffs));
    attributes->add(std::move(health));
    auto unnamed = std::make_unique<CompoundTag>();
    unnamed->putFloat("Base", 9.0f);
    attributes->add(std::move(unnamed));
    mob.put("Attributes", std::move(attributes));
    auto effects = std::make_unique<ListTag>();
    // The amplifier is the id times 23, cut to a signed byte: 24 gives 552, which becomes 40, 11
    // gives 253, which becomes -3, and 19 gives 437, which becomes -75. The mob may keep an effect
    // only with an amplifier of 0 to 127.
    for (const int8_t id : {int8_t{0}, int8_t{24}, int8_t{1}, int8_t{11}, int8_t{19}, int8_t{-1}}) {
        auto effect = std::make_unique<CompoundTag>();
        effect->putByte("Id", id);
        effect->putByte("Amplifier", static_cast<int8_t>(id * 23));
        effect->putInt("Duration", 600);
        effects->add(std::move(effect));
    }
    mob.put("ActiveEffects", std::move(effects));
    mob.putFloat("BodyRot", 1e9f);
}

Seeds entityRecordSeeds() {
    // Every ordered comparison with NaN is false, so a limit written as "if above, lower it" lets
    // it through. That is why "not-numbers" has NaN beside the infinities, and a motion of 11,
    // just over the limit of 10.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    return {
        {"pig", entityRecord(12, {1.5f, 64.0f, -2.5f}, {0.1f, 0.0f, 0.0f})},
        {"boat-with-a-rider", entityRecord(90, {8.0f, 63.0f, 8.0f}, {},
                                           [](CompoundTag& boat) {
                                               auto link = std::make_unique<CompoundTag>();
                                               // The link points at entity 9, while the boat's own
                                               // id is 7 and nothing else is in the record, so the
                                               // rider cannot be found there.
                                               link->putInt64("entityID", 9);
                                               link->putInt("linkID", 0);
                                               auto links = std::make_unique<ListTag>();
                                               links->add(std::move(link));
                                               boat.put("LinksTag", std::move(links));
                                           })},
        {"not-numbers", entityRecord(11, {kNaN, kInf, -kInf}, {kNaN, 11.0f, -kInf})},
        {"far-away", entityRecord(64, {4e7f, 500.0f, 0.0f}, {})},
        {"short-lists", entityRecord(81, {3.0f}, {0.5f})},
        {"string-id", encode([] {
             CompoundTag entity;
             entity.putString("id", "Pig");
             return entity;
         }())},
        {"zombie-with-attributes-and-effects", entityRecord(32, {4.0f, 70.0f, 4.0f}, {}, mobKeys)},
    };
}

// Every golden message, and batches: on the wire (the id 0x85, the
// compressed length, the stream) and, after another id, as inflated records.
Seeds packetSeeds() {
    Seeds seeds;
    for (const GoldenPackets::Golden& golden : GoldenPackets::all()) {
        std::string name = golden.name;
        // The names end up in file names, so blanks are replaced. Two messages of the same name
        // would share one map entry, and the later would win.
        std::replace(name.begin(), name.end(), ' ', '-');
        seeds[name] = golden.bytes;
    }
    // Puts the length in front, highest byte first: a message of five bytes starts 00 00 00 05.
    // recordIds in the packets target reads it back the same way.
    const auto record = [](const std::string& message) {
        const auto n = static_cast<uint32_t>(message.size());
        return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                           static_cast<char>(n)} +
               message;
    };
    const auto batch = [](const std::string& payload) {
        std::string compressed;
        packetCompressor.compressInto(payload.data(), payload.size(), compressed);
        return std::string(GoldenPackets::Wire(0x85).u32(static_cast<uint32_t>(compressed.size()))) +
               compressed;
    };
    const std::string text = GoldenPackets::Wire(0x86).u8(0).str("hello");
    const std::string health = GoldenPackets::Wire(0xA3).i32(20);
    // The third record has the id 0x10, outside 0x82 to 0xB5, so a replay must stop there and
    // never ask for the text after it.
    const std::string records = record(text) + record(health) + record(std::string("\x10", 1)) + record(text);
    seeds["batch-of-records"] = batch(records);
    seeds["batch-in-a-batch"] = batch(record(batch(record(health))) + record(text));
    seeds["batch-refusing-game-messages"] = "\x87" + batch(records).substr(1);
    std::string damaged = batch(record(health) + record(text));
    // Changes the last byte of the compressed stream. The length in front still agrees, so the
    // error can be found only by inflating.
    damaged.back() ^= 0x55;
    seeds["batch-damaged"] = damaged;
    // Two mebibytes of zeros shrink about a thousandfold, so a message of a few kilobytes would
    // inflate past the allowed ratio.
    seeds["batch-past-the-ratio"] = batch(record(health) + std::string(2 << 20, '\0'));
    // The packets target reads the bytes after the first as inflated records too. 0x84 has its
    // lowest bit clear, so that replay accepts game messages and gets as far as the unknown id.
    seeds["records"] = "\x84" + records;
    // Five bytes of the second record are its length and the first byte of its message. The length
    // runs past the end, so just the first record counts.
    seeds["record-past-the-end"] = "\x84" + record(health) + record(text).substr(0, 5);
    return seeds;
}

// What a logged-in peer sends, as a batch's records: every golden message as
// a record of its own, and runs that end at an id past the last message or
// at one the host takes only before the login.
Seeds hostPacketSeeds() {
    const auto record = [](const std::string& message) {
        const auto n = static_cast<uint32_t>(message.size());
        return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                           static_cast<char>(n)} +
               message;
    };
    Seeds seeds;
    for (const GoldenPackets::Golden& golden : GoldenPackets::all()) {
        std::string name = golden.name;
        std::replace(name.begin(), name.end(), ' ', '-');
        // There is no leading id here, as the host target takes its whole input for the inflated
        // payload.
        seeds["record-" + name] = record(golden.bytes);
    }
    // "Ada" is the name under which the host target logs its player in.
    const std::string chat = GoldenPackets::Wire(0x86).u8(1).str("Ada").str("hello");
    const std::string command = GoldenPackets::Wire(0x86).u8(1).str("Ada").str("/give Ada 264");
    // 0xB6 is one past the last message id, 0xB5. The replay ends there, so the chat after it must
    // not reach the handler.
    seeds["chats-then-an-unknown-id"] =
        record(chat) + record(command) + record(std::string("\xB6", 1)) + record(chat);
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The keys are the folder names under the corpus root. Both terrain targets share one maker,
    // so a change to terrainRecord reaches both.
    const std::map<std::string, std::function<Seeds()>> targets = {
        {"tag_tree", tagTreeSeeds},
        {"zlib_inflate", zlibSeeds},
        {"byte_streams", byteStreamSeeds},
        {"bit_stream", bitStreamSeeds},
        {"level_dat", levelDatSeeds},
        {"level_dat_old", levelDatOldSeeds},
        {"chunk_terrain", terrainSeeds},
        {"chunk_legacy_terrain", terrainSeeds},
        {"chunk_tile_entities", tileEntitySeeds},
        {"chunk_extra_data", extraDataSeeds},
        {"chunk_biome_states", biomeStateSeeds},
        {"region_file", regionFileSeeds},
        {"entities_dat", entitiesDatSeeds},
        {"chunk_entities", chunkEntitySeeds},
        {"item_stack", itemStackSeeds},
        {"uniforms_json", uniformsSeeds},
        {"material_files", materialSeeds},
        {"client_text_files", clientTextSeeds},
        {"ui_definitions", uiDefinitionSeeds},
        {"image_loaders", imageSeeds},
        {"entity_record", entityRecordSeeds},
        {"entity_data", entityDataSeeds},
        {"packets", packetSeeds},
        {"host_packets", hostPacketSeeds},
    };
    for (const auto& [target, make] : targets) {
        const std::filesystem::path folder = root / target;
        // Does nothing when the folder exists. Seeds of the same name are overwritten and other
        // files stay, so a seed that is renamed here leaves its old file behind.
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : make()) {
            // Binary mode keeps newline bytes as they are on systems that translate them. The
            // stream is a temporary, so the file is flushed and closed at the end of the
            // statement.
            std::ofstream(folder / ("seed-" + name), std::ios::binary) << bytes;
        }
    }
    return 0;
}
