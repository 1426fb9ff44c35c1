#pragma once

#include "world/level/tile/Tile.h"

#include <memory>

class PrimedTnt;

// TNT (id 46). It turns into a primed explosive when it is lit with flint
// and steel, destroyed with data bit 0 set (burnt away by fire), or reached
// by another explosion (then with a fuse of 10 to 29 ticks). The explosion
// is the primed entity's.
class TntTile : public Tile {
public:
    static constexpr int kFlintAndSteel = 259;
    // Destroying a tile with this data bit lights it.
    static constexpr int kLitBit = 1;

    TextureUVSet sideTexture;
    TextureUVSet topTexture;
    TextureUVSet bottomTexture;

    TntTile();

    using Tile::getTexture;
    const TextureUVSet& getTexture(int8_t face) const override;
    // Host only, with the lit bit: a primed explosive with the full fuse and
    // its fuse sound.
    void destroy(TileSource& region, int x, int y, int z, int data, Player* destroyer) const override;
    // destroy with the lit bit by any entity (a burning arrow stuck in the
    // tile), which is credited as the igniter.
    void ignite(TileSource& region, int x, int y, int z, Entity* igniter) const;
    // A primed explosive with a fuse of 10 to 29 ticks, silently.
    void wasExploded(TileSource& region, int x, int y, int z, Entity* source) const override;
    // Flint and steel in the hand lights the tile (one point of wear) and
    // takes it away; anything else does nothing.
    bool use(Player& player, int x, int y, int z) const override;

    // A primed explosive at the tile's centre with the full fuse, lit by
    // `igniter` (may be null).
    static std::unique_ptr<PrimedTnt> createPrimedTnt(TileSource& region, int x, int y, int z,
                                                      Entity* igniter);
};
