#pragma once

#include "world/level/tile/EntityTile.h"

#include <string>

// The skull (id 144). Data bits 0-2 are the placement (1 on the ground, 2-5
// on a wall facing), bit 3 no drop (a creative player broke it). Drawn from
// its tile entity, which holds the kind; removed, it drops a skull item of
// that kind.
class SkullTile : public EntityTile {
public:
    static constexpr TileID kId = 144;
    static constexpr int kSkullItem = 397;

    SkullTile();

    // "skeleton", "wither", "zombie", "char", "creeper" for kinds 0 to 4,
    // "skeleton" for any other.
    static const std::string& getTypeName(int type);

    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    // Soul sand's, for the breaking particles.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // Only a pick box: entities pass through skulls.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    // On a tile whose top is solid.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    using Tile::mayPlace;
    // A creative player's break marks the skull not to drop.
    FullTile playerWillDestroy(Player& player, int x, int y, int z, int data) const override;
    // The drop: one skull item of the tile entity's kind (0 when there is
    // none), unless marked. Host only.
    void onRemove(TileSource& region, int x, int y, int z) const override;
    int getResource(Random& random, int data, int bonus) const override;
    // Nothing: the drop happens on removal.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
    // The fixed text "skull".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
    // The item's value with the wall facing of the placer's quadrant.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    int getSpawnResourcesAuxValue(int data) const override;
};
