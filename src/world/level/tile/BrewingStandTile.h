#pragma once

#include "util/Random.h"
#include "world/level/tile/EntityTile.h"

// The brewing stand (id 117): a rod on a base plate that smokes, opens the
// brewing screen and scatters its bottles and ingredient when broken. Data
// bit i shows a bottle in slot i + 1.
class BrewingStandTile : public EntityTile {
public:
    // Scatters the contents of a broken stand.
    mutable Random random;
    TextureUVSet baseTexture;

    BrewingStandTile();

    // The rod and the base plate. Built from constants, not by changing the
    // shared tile's shape, so that any thread may ask.
    void addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                  std::vector<AABB>& out) const override;
    // addAABBs through the entity's region.
    bool addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                            std::vector<AABB>& out) const override;
    // Five puffs of smoke above the plate.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    // On the host, every held stack drops whole (without its user data).
    void onRemove(TileSource& region, int x, int y, int z) const override;
    int getResource(Random& random, int data, int bonus) const override;
    // Opens the brewing screen on the host; handled on both sides.
    bool use(Player& player, int x, int y, int z) const override;
    std::string getName(const ItemInstance* stack) const override;
};
