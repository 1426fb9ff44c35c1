// Writes the generated seeds of every fuzz target:
//   fuzz_seeds fuzz/corpus
// makes fuzz/corpus/<target>/seed-<name> for each seed below. The seeds are
// small and made by this program alone, so the corpus can be rebuilt.

#include "RakNet/BitStream.h"
#include "nbt/ByteArrayTag.h"
#include "nbt/CompoundTag.h"
#include "nbt/DoubleTag.h"
#include "nbt/IntArrayTag.h"
#include "nbt/ListTag.h"
#include "nbt/StringTag.h"
#include "util/StringByteOutput.h"
#include "world/level/storage/ZlibCompressor.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace {

using Seeds = std::map<std::string, std::string>;

std::string encode(const CompoundTag& root) {
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&root, out);
    return bytes;
}

std::string randomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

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
    seeds["huge-list-count"] = std::string("\x0A\x00\x00\x09\x01\x00x\x0A\xFF\xFF\xFF\x7F\x00", 13);
    seeds["string-past-end"] = std::string("\x0A\x00\x00\x08\x01\x00s\xFE\x7F"
                                           "abc",
                                           12);
    return seeds;
}

Seeds zlibSeeds() {
    const leveldb::ZlibCompressor compressor(-1);
    auto stream = [&](uint16_t capSteps, const std::string& raw) {
        std::string bytes{static_cast<char>(capSteps & 0xFF), static_cast<char>(capSteps >> 8)};
        compressor.compressInto(raw.data(), raw.size(), bytes);
        return bytes;
    };
    Seeds seeds;
    seeds["empty"] = stream(1, "");
    seeds["text"] = stream(16, "a few words, a few words, a few words");
    seeds["zeros-over-cap"] = stream(16, std::string(64 << 10, '\0'));
    seeds["zeros-at-cap"] = stream(256, std::string(4096, '\0'));
    seeds["random"] = stream(64, randomBytes(700, 1));
    std::string truncated = stream(16, randomBytes(200, 2));
    truncated.resize(truncated.size() / 2);
    seeds["truncated"] = truncated;
    std::string trailing = stream(16, "tail");
    trailing += "after the end";
    seeds["trailing-bytes"] = trailing;
    // A header that asks for a preset dictionary.
    seeds["dictionary"] = std::string("\x10\x00\x78\xBB\x00\x00\x00\x01\x03\x00", 10);
    return seeds;
}

Seeds byteStreamSeeds() {
    Seeds seeds;
    seeds["short"] = std::string("\x00\x00\x00\x00\x05\x00\x00\x00\x03\x06\x01"
                                 "ab",
                                 13);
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::map<std::string, std::function<Seeds()>> targets = {
        {"tag_tree", tagTreeSeeds},
        {"zlib_inflate", zlibSeeds},
        {"byte_streams", byteStreamSeeds},
        {"bit_stream", bitStreamSeeds},
    };
    for (const auto& [target, make] : targets) {
        const std::filesystem::path folder = root / target;
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : make()) {
            std::ofstream(folder / ("seed-" + name), std::ios::binary) << bytes;
        }
    }
    return 0;
}
