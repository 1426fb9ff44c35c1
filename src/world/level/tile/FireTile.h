#pragma once

#include "world/level/tile/Tile.h"

#include <array>
#include <cstdint>

class Random;

// Fire (id 51); the data is its age 0 to 15. It lives on a solid tile or
// next to flammable tiles, ages, burns out, goes out in the rain, burns its
// neighbours away, spreads to air near flammable tiles in a box around it
// (one tile down and sideways, four up), burns forever on netherrack, and
// lights a nether portal when it is placed inside a frame.
//
// Built after every other tile: its odds tables name them. The tables are
// written once by the constructor and only read afterwards.
class FireTile : public Tile {
public:
    static constexpr int kMaxAge = 15;
    static constexpr TileID kNetherrack = 87;
    static constexpr TileID kTnt = 46;

    // How readily an air position next to the tile of that id catches fire
    // (0 never).
    std::array<int32_t, kTileCount> flameOdds{};
    // How readily the tile of that id is burnt away by fire next to it.
    std::array<int32_t, kTileCount> burnOdds{};
    // The fixed unit box fire is picked by.
    AABB fireBox{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};

    explicit FireTile(const std::string& textureName);

    using Tile::mayPick;
    using Tile::mayPlace;

    // No collision box; the unit box at the position for picking.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    bool mayPick(int data, bool liquid) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    int getTickDelay() const override;
    // On a solid tile, or next to a flammable one.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    // Goes out when it may no longer stay.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    // Lights a portal in a frame around it (overworld and nether), else
    // goes out or starts ticking.
    void onPlace(TileSource& region, int x, int y, int z) const override;
    // The burning step: rain, ageing, burn-out, the neighbours, the spread.
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // The crackle and the smoke.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;

    // A neighbour (of the six) catches fire readily enough.
    bool isValidFireLocation(TileSource& region, int x, int y, int z) const;
    // 0 unless the position is air; else the highest flame odds of its six
    // neighbours.
    int getFireOdds(TileSource& region, int x, int y, int z) const;
    // The burning of one neighbour: with its burn odds against a draw below
    // `chance` it becomes fire of `age` (or air, in the rain or by chance);
    // burnt TNT is primed.
    void checkBurnOut(TileSource& region, int x, int y, int z, int chance, Random& random, int age) const;

private:
    int32_t _flameOddsAt(TileSource& region, const TilePos& pos) const;
    // It rains on pos or on one of its four horizontal neighbours.
    static bool _rainsAround(TileSource& region, const TilePos& pos);
};
