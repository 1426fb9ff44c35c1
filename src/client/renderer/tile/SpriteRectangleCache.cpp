/*
 * Cuts the opaque parts of sprite textures into rectangles and serves them by key. addTexture
 * turns each source's texels into a grid of solid cells, decompose splits the grid, and the result
 * goes into a copy of the newest table, which is then published through the atomic pointer.
 * Writers take the mutex; lookup takes no lock and reads whichever table is current, so it sees a
 * whole addTexture call or nothing of it.
 */
#include "client/renderer/tile/SpriteRectangleCache.h"

#include "Core/Resources/TextureData.h"
#include "Core/Resources/TextureUVSet.h"

#include <cmath>

namespace {

constexpr int32_t kMaxSide = 1024;

// The limits keep the cast defined: converting a float that is not finite or does not fit an
// int32_t is undefined behaviour.
int32_t _toInt(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::fmax(std::fmin(value, 1.0e6f), -1.0e6f));
}

} // namespace

size_t SpriteRectangleCache::KeyHash::operator()(int32_t key) const {
    uint32_t hash = 2166136261u;
    const uint32_t bits = static_cast<uint32_t>(key);
    for (int i = 0; i < 4; ++i) {
        hash ^= (bits >> (8 * i)) & 0xFFu;
        hash *= 16777619u;
    }
    return hash;
}

// An empty table is published from the start, so current is never null and lookup and size can
// dereference it unchecked.
SpriteRectangleCache::SpriteRectangleCache() {
    auto empty = std::make_unique<Table>(8);
    current.store(empty.get(), std::memory_order_release);
    tables.push_back(std::move(empty));
}

void SpriteRectangleCache::clear() {
    const std::lock_guard<std::mutex> lock(writeMutex);
    auto empty = std::make_unique<Table>(8);
    // The new table is published before the old ones are freed, so current does not point at a
    // dead table. References handed out by lookup end here.
    current.store(empty.get(), std::memory_order_release);
    tables.clear();
    tables.push_back(std::move(empty));
}

SpriteRectangleCache& SpriteRectangleCache::instance() {
    static SpriteRectangleCache cache;
    return cache;
}

int32_t SpriteRectangleCache::keyOf(const TextureUVSet& uv) {
    // Index 3 with atlas index 1 gives 769. Atlas indices must stay below 256 to keep keys apart;
    // the unsigned arithmetic wraps instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(uv.index) * 256u +
                                static_cast<uint32_t>(uv.atlasIndex));
}

std::vector<SpriteRectangle> SpriteRectangleCache::decompose(std::vector<uint8_t> solid, int32_t width,
                                                             int32_t height) {
    std::vector<SpriteRectangle> out;
    if (width <= 0 || height <= 0 ||
        solid.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return out;
    }
    const auto w = static_cast<size_t>(width);
    // Summed solid cells of the grid above and left of each corner.
    std::vector<int32_t> sums((w + 1) * (static_cast<size_t>(height) + 1));
    // Corner (x, y) of the sums, which have one more row and column than the grid. Row 0 and
    // column 0 are never written and stay zero, so the formulas need no edge case.
    const auto at = [&](int32_t x, int32_t y) -> int32_t& {
        return sums[static_cast<size_t>(y) * (w + 1) + static_cast<size_t>(x)];
    };
    // Each round takes one rectangle. The sums are rebuilt every time because the cells of the
    // last one have been cleared.
    while (true) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) +
                                   (solid[static_cast<size_t>(y) * w + static_cast<size_t>(x)] != 0 ? 1 : 0);
            }
        }
        int32_t bestArea = 0;
        SpriteRectangle best;
        for (int32_t x0 = 0; x0 < width; ++x0) {
            for (int32_t y0 = 0; y0 < height; ++y0) {
                if (solid[static_cast<size_t>(y0) * w + static_cast<size_t>(x0)] == 0) {
                    continue;
                }
                for (int32_t x1 = width; x1 > x0; --x1) {
                    for (int32_t y1 = height; y1 > y0; --y1) {
                        const int32_t area = (x1 - x0) * (y1 - y0);
                        // y1 only shrinks from here, so the areas do too and the rest of the
                        // column can be skipped. An equal area goes on, which lets a later
                        // rectangle replace an earlier one of the same size.
                        if (area < bestArea) {
                            break;
                        }
                        // The solid cells inside, from four corners; the part taken off twice is
                        // added back. The rectangle is all solid when this equals its area: 6 of 6
                        // cells for 3 x 2, while 5 means a hole.
                        const int32_t filled = at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
                        if (filled == area) {
                            bestArea = area;
                            best = SpriteRectangle{x0, y0, x1 - x0, y1 - y0, 0, 0};
                        }
                    }
                }
            }
        }
        // A solid cell always yields at least its own 1 x 1 rectangle, so zero means the grid is
        // empty. Each round clears at least one cell, so the loop ends.
        if (bestArea <= 0) {
            return out;
        }
        out.push_back(best);
        for (int32_t y = best.y; y < best.y + best.height; ++y) {
            for (int32_t x = best.x; x < best.x + best.width; ++x) {
                solid[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = 0;
            }
        }
    }
}

void SpriteRectangleCache::addTexture(const std::vector<SpriteSource>& sources, const TextureData& atlas) {
    const std::lock_guard<std::mutex> lock(writeMutex);
    // Works on a copy, since readers may be using the published table. Sources already stored are
    // kept, and one with the same key is replaced.
    auto rectangles = std::make_unique<Table>(*tables.back());
    rectangles->max_load_factor(1.0f);
    for (const SpriteSource& source : sources) {
        int32_t x0 = source.x;
        int32_t y0 = source.y;
        int32_t width = source.width;
        int32_t height = source.height;
        // A source without a width gets its texels from its UV rectangle. The + 1 turns a distance
        // into a count: with texelWidth 256, u0 0.25 and u1 0.30859375 give x0 64 and width 15 + 1
        // = 16.
        if (width <= 0) {
            const TextureUVSet& uv = source.uv;
            x0 = _toInt(uv.u0 * uv.texelWidth);
            y0 = _toInt(uv.v0 * uv.texelHeight);
            width = _toInt(std::fabs((uv.u1 - uv.u0) * uv.texelWidth)) + 1;
            height = _toInt(std::fabs((uv.v1 - uv.v0) * uv.texelHeight)) + 1;
        }
        // A size out of range skips this source alone; its key keeps what an earlier call stored,
        // if anything.
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            continue;
        }
        const int32_t channels = atlas.format == TextureFormat::RGBA ? 4 : 3;
        std::vector<uint8_t> solid(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Added in 64 bits, so a large start position cannot overflow before the bounds
                // test.
                const int64_t tx = static_cast<int64_t>(x0) + x;
                const int64_t ty = static_cast<int64_t>(y0) + y;
                if (tx < 0 || ty < 0 || tx >= atlas.width || ty >= atlas.height) {
                    continue;
                }
                const size_t texel =
                    (static_cast<size_t>(ty) * static_cast<size_t>(atlas.width) + static_cast<size_t>(tx)) *
                    static_cast<size_t>(channels);
                // Without an alpha channel every texel inside the image counts as opaque.
                uint8_t alpha = 255;
                if (channels == 4) {
                    if (texel + 3 >= atlas.pixels.size()) {
                        continue;
                    }
                    alpha = atlas.pixels[texel + 3];
                } else if (texel + 2 >= atlas.pixels.size()) {
                    continue;
                }
                solid[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    alpha > 10 ? 1 : 0;
            }
        }
        // A fully transparent source gives an empty list, which is still stored, so lookup answers
        // the same as for an unknown key.
        std::vector<SpriteRectangle> found = decompose(std::move(solid), width, height);
        for (SpriteRectangle& rectangle : found) {
            rectangle.offsetX = source.offsetX;
            rectangle.offsetY = source.offsetY;
        }
        (*rectangles)[keyOf(source.uv)] = std::move(found);
    }
    // The release store comes after the table is complete and pairs with the acquire load in
    // lookup, so a reader that sees the pointer also sees the contents.
    current.store(rectangles.get(), std::memory_order_release);
    tables.push_back(std::move(rectangles));
}

const std::vector<SpriteRectangle>& SpriteRectangleCache::lookup(int32_t key) const {
    // Static, so the reference returned for an unknown key stays valid after the call.
    static const std::vector<SpriteRectangle> kNone;
    const Table& rectangles = *current.load(std::memory_order_acquire);
    const auto found = rectangles.find(key);
    return found != rectangles.end() ? found->second : kNone;
}
