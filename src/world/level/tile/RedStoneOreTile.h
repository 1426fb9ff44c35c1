#pragma once

#include "world/level/tile/Tile.h"

// Redstone ore, unlit (id 73) and lit (id 74). Touching, stepping on or
// using it makes it glow and shed red dust; its next random tick darkens it.
class RedStoneOreTile : public Tile {
public:
    static constexpr TileID kUnlit = 73;
    static constexpr TileID kLit = 74;
    static constexpr int kRedstoneDust = 331;

    bool lit = false;

    RedStoneOreTile(int id, const std::string& textureName, bool lit);

    // Red dust just outside each face whose neighbour is not solid blocking,
    // in the order +y, -y, +z, -z, +x, -x, with three draws of `random` each.
    static void addDustParticles(TileSource& region, int x, int y, int z, Random& random);
    // The dust, and an unlit ore there becomes lit (flags 2).
    static void lightUp(TileSource& region, int x, int y, int z);

    void stepOn(Entity& entity, int x, int y, int z) const override;
    void attack(Player& player, int x, int y, int z) const override;
    // Lights it up; the use is not counted as handled.
    bool use(Player& player, int x, int y, int z) const override;
    // A lit ore goes dark.
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    int getTickDelay() const override;
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    int getResource(Random& random, int data, int bonus) const override;
    // 4 + next % (bonus + 2), unsigned; 4 when the modulus is 0.
    int getResourceCount(Random& random, int data, int bonus) const override;
    int getExperienceDrop(Random& random) const override;
};
