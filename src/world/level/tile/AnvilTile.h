#pragma once

#include "world/level/tile/HeavyTile.h"

#include <array>

// The anvil (id 145). Data bits 0-1 are the facing, bits 2-3 the damage (0
// intact, 4 slightly, 8 very damaged). It falls, hurts what it lands on and
// drops with its damage kept.
//
// Its mesh is four boxes; only the top face of the top box (part 3) shows the
// damage. The part is an argument, never state of the shared tile, so that
// mesh builders on several threads may ask at once.
class AnvilTile : public HeavyTile {
public:
    // The box whose top face shows the damage.
    static constexpr int kTopPart = 3;

    TextureUVSet baseTexture;
    // Intact, slightly and very damaged.
    std::array<TextureUVSet, 3> topTextures;

    AnvilTile();

    using Tile::getTexture;
    // As the part-0 box: the base texture.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // Face 1 of part 3: the top texture of the damage in `data` (the base
    // texture for a damage value of 12); anything else the base texture.
    const TextureUVSet& getTexture(int8_t face, int data, int part) const;
    bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                          const AABB& shape) const override;
    // No dust.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Opens the anvil screen on the host; handled on both sides.
    bool use(Player& player, int x, int y, int z) const override;
    // The placer's quadrant (its yaw, with its vehicle's) as the facing, in
    // the low bits of the item's value.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    std::string getName(const ItemInstance* stack) const override;
    // The damage, without the facing.
    int getSpawnResourcesAuxValue(int data) const override;
    // Only stores the tile: its translucency entry stays unset (-1).
    Tile& init() override;
    Color getDustColor(int data) const override;
    bool hurtsWhenFalling() const override { return true; }
    // The landing sound: level event 1022 to every player.
    void afterLanding(TileSource& region, const TilePos& pos) const override;

    // A result taken at the anvil at `pos`, on the host. With instant build,
    // or a roll (in [0, 1)) of 0.12 or more, only level event 1021; below it
    // the anvil wears one stage (update flags 2, event 1021), or, already
    // very damaged, is removed (flags 3, event 1020). Events carry data 0.
    static void useAnvil(TileSource& region, const TilePos& pos, bool instantBuild, float roll);
    static constexpr float kWearChance = 0.12f;
    static constexpr uint16_t kUsedEvent = 1021;
    static constexpr uint16_t kDestroyedEvent = 1020;
};
