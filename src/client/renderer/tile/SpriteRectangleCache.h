#pragma once

#include "world/level/tile/SpriteSource.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct TextureData;
struct TextureUVSet;

// One opaque rectangle of a sprite texture, in texels of the texture, with
// the offsets of its sprite source.
struct SpriteRectangle {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;

    bool operator==(const SpriteRectangle&) const = default;
};

// The opaque rectangles of every sprite texture, keyed by running index *
// 256 + atlas index. Filled once by a start-up job while chunk builders may
// already read it: each fill publishes a new immutable table, and every
// table stays alive until `clear`, so a lookup never waits and its result
// stays valid. `clear` only while no builder runs.
class SpriteRectangleCache {
public:
    struct KeyHash {
        // FNV-1a over the key's four bytes, low byte first.
        size_t operator()(int32_t key) const;
    };

    static SpriteRectangleCache& instance();

    static int32_t keyOf(const TextureUVSet& uv);
    // The opaque rectangles of a grid, greedy: the largest all-solid
    // rectangle first (the last examined among equal areas), its cells
    // cleared, until no solid cell is left. Cells are row-major.
    static std::vector<SpriteRectangle> decompose(std::vector<uint8_t> solid, int32_t width, int32_t height);

    // Cuts each source's texels of the atlas image (alpha above 10 is
    // opaque; texels outside the image are not) into rectangles stored under
    // its key.
    void addTexture(const std::vector<SpriteSource>& sources, const TextureData& atlas);
    // The rectangles of the key; an empty list for a key never added.
    const std::vector<SpriteRectangle>& lookup(int32_t key) const;
    void clear();
    size_t size() const { return current.load(std::memory_order_acquire)->size(); }

private:
    using Table = std::unordered_map<int32_t, std::vector<SpriteRectangle>, KeyHash>;

    SpriteRectangleCache();

    std::mutex writeMutex;
    std::vector<std::unique_ptr<const Table>> tables; // guarded by writeMutex; the last is current
    std::atomic<const Table*> current;
};
